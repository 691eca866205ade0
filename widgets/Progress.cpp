// Progress on a window's own progress bar.
#include "widgets/Progress.h"

#include <QProgressBar>

namespace bf {

void ProgressBarReport::Show() { bar_->show(); }
void ProgressBarReport::Hide() { bar_->hide(); }
void ProgressBarReport::Set(int value) { bar_->setValue(value); }

void ProgressBarReport::Restart(int maximum)
{
    bar_->setRange(0, maximum);
    bar_->setValue(0);
}

} // namespace bf
