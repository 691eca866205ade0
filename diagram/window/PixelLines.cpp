// Lines one pixel wide drawn straight into an image.
//
// QPainter draws such a line with fixed-point steps: both ends in 1/64 pixel, a square cap of
// half a pixel at each end, then one pixel per whole step along the longer axis, the other axis
// advanced in 1/65536 pixel. The same steps are taken here, so the pixels are the same.
#include "diagram/window/PixelLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace bf {

namespace {

    class Plotter {
    public:
        Plotter(QImage& image, QRgb colour)
            : pixels_(reinterpret_cast<QRgb*>(image.bits()))
            , perLine_(image.bytesPerLine() / int(sizeof(QRgb)))
            , width_(image.width())
            , height_(image.height())
            , colour_(colour)
        {
        }

        void Line(double x1, double y1, double x2, double y2);
        // Writes the tall upright runs Line kept back.
        void Finish() const;

    private:
        // An upright run of pixels: column x, rows from..to - 1.
        struct Upright {
            int x, from, to;
        };
        // Upright runs taller than this are kept back and written row by row at the end: a
        // picture's rows lie far apart in memory, and the diagram's baselines run its whole height
        // side by side. Every pixel of a call takes the same colour, so the order of writing them
        // changes nothing.
        static constexpr int kTallRun = 32;

        void Plot(int x, int y) const
        {
            if (x >= 0 && x < width_ && y >= 0 && y < height_)
                pixels_[std::ptrdiff_t(y) * perLine_ + x] = colour_;
        }
        // The pixels a..end - 1 along the long axis at b across it, as Plot would set them.
        template <bool Steep> void Run(int b, int a, int end)
        {
            const int across = Steep ? width_ : height_, along = Steep ? height_ : width_;
            if (b < 0 || b >= across)
                return;
            a = std::max(a, 0);
            end = std::min(end, along);
            if constexpr (Steep) {
                if (end - a > kTallRun) {
                    tall_.push_back({ b, a, end });
                    return;
                }
                for (QRgb* p = pixels_ + std::ptrdiff_t(a) * perLine_ + b; a < end;
                     ++a, p += perLine_)
                    *p = colour_;
            } else if (a < end) {
                std::fill(pixels_ + std::ptrdiff_t(b) * perLine_ + a,
                    pixels_ + std::ptrdiff_t(b) * perLine_ + end, colour_);
            }
        }
        // Cuts the line to the picture and a pixel around it; false when nothing is left.
        bool Clip(double& x1, double& y1, double& x2, double& y2) const;
        // One pixel per whole step of the long axis (a, in 1/64 pixel) from a1 to a2, the short
        // axis b starting at b1 (1/64 pixel) and moving bSlope (1/65536 pixel) per step.
        template <bool Steep> void Walk(int a1, int a2, int b1, int b2);

        QRgb* pixels_;
        int perLine_, width_, height_;
        QRgb colour_;
        std::vector<Upright> tall_;
    };

    void Plotter::Finish() const
    {
        if (tall_.empty())
            return;
        int from = tall_.front().from, to = tall_.front().to;
        for (const Upright& u : tall_) {
            from = std::min(from, u.from);
            to = std::max(to, u.to);
        }
        for (int y = from; y < to; ++y) {
            QRgb* row = pixels_ + std::ptrdiff_t(y) * perLine_;
            for (const Upright& u : tall_) {
                if (y >= u.from && y < u.to)
                    row[u.x] = colour_;
            }
        }
    }

    // Cuts the line where its coordinate a leaves lo..hi, moving b with it; false when the line
    // lies wholly outside.
    bool ClipAxis(double& a1, double& b1, double& a2, double& b2, double lo, double hi)
    {
        if (a1 < lo) {
            if (a2 <= lo)
                return false;
            b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
            a1 = lo;
        } else if (a1 > hi) {
            if (a2 >= hi)
                return false;
            b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
            a1 = hi;
        }
        if (a2 < lo) {
            b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
            a2 = lo;
        } else if (a2 > hi) {
            b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
            a2 = hi;
        }
        return true;
    }

    bool Plotter::Clip(double& x1, double& y1, double& x2, double& y2) const
    {
        // Nearly every line lies inside already: nothing to cut (a NaN fails these tests).
        const double right = width_ + 1, bottom = height_ + 1;
        if (x1 >= -1 && x1 <= right && x2 >= -1 && x2 <= right && y1 >= -1 && y1 <= bottom
            && y2 >= -1 && y2 <= bottom)
            return true;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return false;
        return ClipAxis(x1, y1, x2, y2, -1, width_ + 1)
            && ClipAxis(y1, x1, y2, x2, -1, height_ + 1);
    }

    template <bool Steep> void Plotter::Walk(int a1, int a2, int b1, int b2)
    {
        if (a1 > a2) {
            std::swap(a1, a2);
            std::swap(b1, b2);
        }
        // Most lines are bars, baselines and ticks: level, with no division to make.
        const int64_t slope = b2 == b1 ? 0 : int64_t(b2 - b1) * 65536 / (a2 - a1);
        int64_t b = int64_t(b1) * 1024;
        // Half a pixel of cap at each end.
        a1 -= 32;
        a2 += 32;
        b -= slope >> 1;
        int a = (a1 + 32) >> 6;
        const int end = (a2 + 32) >> 6;
        if (a == end)
            return;
        b += (int64_t(a) * 64 + (slope > 0 ? 32 : 0) - a1) * slope >> 6;
        if (slope == 0) { // one row or one column of pixels: written as a run
            Run<Steep>(int(b >> 16), a, end);
            return;
        }
        for (; a < end; ++a, b += slope) {
            if constexpr (Steep)
                Plot(int(b >> 16), a);
            else
                Plot(a, int(b >> 16));
        }
    }

    void Plotter::Line(double x1, double y1, double x2, double y2)
    {
        if (QPointF(x1, y1) == QPointF(x2, y2)) { // a point: the nearest pixel
            Plot(int(std::floor(x1 + 0.5)), int(std::floor(y1 + 0.5)));
            return;
        }
        if (!Clip(x1, y1, x2, y2))
            return;
        const int fx1 = int(x1 * 64.), fy1 = int(y1 * 64.);
        const int fx2 = int(x2 * 64.), fy2 = int(y2 * 64.);
        const int dx = std::abs(fx2 - fx1), dy = std::abs(fy2 - fy1);
        if (dx < dy)
            Walk<true>(fy1, fy2, fx1, fx2);
        else if (dx != 0)
            Walk<false>(fx1, fx2, fy1, fy2);
    }

} // namespace

bool CanDrawPixelLines(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && image.devicePixelRatio() == 1.0
        && !image.isNull();
}

void DrawPixelLines(QImage& image, std::span<const QLineF> lines, QColor colour)
{
    Plotter plot(image, colour.rgb());
    for (const QLineF& l : lines)
        plot.Line(l.x1(), l.y1(), l.x2(), l.y2());
    plot.Finish();
}

} // namespace bf
