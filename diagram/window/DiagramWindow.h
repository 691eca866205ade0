// The diagram window: the percentage diagram of all samples with its taxon names, the target
// line, the CONISS dendrogram, the menus and the mouse. Control and handler names are the
// program's own.
#pragma once

#include "datasheet/SheetNotifier.h"
#include "diagram/Coniss.h"
#include "diagram/DiagramPercent.h"
#include "diagram/DiagramShapes.h"
#include "diagram/window/ScaledPicture.h"
#include "platform/Platform.h"
#include "widgets/LaidOutLines.h"
#include "widgets/Progress.h"

#include <QFont>
#include <QMainWindow>
#include <QPen>
#include <QVector>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QMenu;
class QPainter;
class QScrollBar;
class QSlider;
class QToolButton;

namespace bf {

class DiagramHost;
struct SheetState;

// It hears the sheet's events on the notifier from the moment it is made until it closes, and
// reports its long operations on the program's progress bar through `progress`.
class DiagramWindow : public QMainWindow, private SheetListener {
public:
    DiagramWindow(SheetState& state, Platform& platform, SheetNotifier& sheetEvents,
        Progress& progress, DiagramHost& host);
    ~DiagramWindow() override;

    SheetState& st;
    Platform& platform;
    SheetNotifier& sheetEvents;
    Progress& progress;
    DiagramHost& host;

    // ---- Controls (DiagramWindow.cpp) -----------------------------------------------------------
    QWidget* client = nullptr; // the client area the controls are placed on
    ScaledPicture* taxonNamesPicture = nullptr; // rotated taxon names
    ScaledPicture* diagramPicture = nullptr; // the diagram: x 0..500, y PlotTop..PlotTop+PlotHeight
    ScaledPicture* dendrogramPicture = nullptr; // the dendrogram, hidden until switched on
    QWidget* cornerBox = nullptr; // plain box in the bottom left corner
    QSlider* targetSlider = nullptr; // target sample
    QWidget* targetUpDown = nullptr; // up-down buttons of the target sample
    QToolButton* UpDownUp = nullptr;
    QToolButton* UpDownDown = nullptr;
    QFrame* sampleBox = nullptr; // the sample box beside the target line
    QCheckBox* targetLineCheck = nullptr; // target line always shown; caption the depth label
    QComboBox* sampleSelector = nullptr; // sample names
    QSlider* scaleSlider = nullptr; // horizontal scale 0..10
    QScrollBar* horizontalScroll = nullptr;

    // ---- Menus (DiagramWindowMenus.cpp) ---------------------------------------------------------
    QMenu *basisMenu = nullptr, *styleMenu = nullptr, *colourMenu = nullptr, *toolsMenu = nullptr;
    QMenu *diagramPopup = nullptr, *namesPopup = nullptr, *dendrogramPopup = nullptr;
    QAction *basisSub1Action = nullptr, *basisSub2Action = nullptr, *basisAllAction = nullptr;
    QAction *barStyleAction = nullptr, *curveStyleAction = nullptr, *dotStyleAction = nullptr,
            *barCurveStyleAction = nullptr;
    QAction *dotCurveStyleAction = nullptr, *defaultColourAction = nullptr,
            *customColourAction = nullptr;
    QAction *verticalLineAction = nullptr, *horizontalLineAction = nullptr,
            *taxaNameAction = nullptr;
    QAction* conissAction = nullptr;
    QAction *copyDiagramAction = nullptr, *diagramVerticalLineAction = nullptr,
            *diagramHorizontalLineAction = nullptr;
    QAction* copyTaxaNameAction = nullptr;
    QAction *copyConissAction = nullptr, *saveConissAction = nullptr;
    QAction *dendrogramVerticalLineAction = nullptr, *dendrogramHorizontalLineAction = nullptr;

    // ---- Window state -----------------------------------------------------------------------
    DiagramPercent diagram; // what the last CalcDiagramPercent prepared
    ConissResult coniss; // the last clustering
    PlotScale plot; // PlotTop and PlotHeight
    bool DiagramBusy = false; // onResized leaves the layout alone
    bool ConissShown = false; // the dendrogram was switched on since the window opened
    bool Dragging = false; // the target line follows the left button
    bool RangeDrag = false; // the right button drags a sample to another place
    int TargetSample = 0;
    int SliderSample = 0;
    Pointer pointer = Pointer::Default; // the pointer this window set last
    int MarginPictureW = 0, MarginPictureH = 0, MarginScrollTop = 0, MarginSliderH = 0;
    int MarginBoxLeft = 0, MarginCornerBoxTop = 0;
    int bandRedraws = 0; // strokes drawn by the rows they changed, not whole

    // A long operation of the window: the hourglass while it runs; when the outermost one ends,
    // the progress bar is hidden at 0 and the pointer is the default again (the sizing pointer
    // when it rested on the target line), whichever road started it.
    class Busy {
    public:
        // Without `hourglass` the pointer is left alone while it runs (a stroke's redraw,
        // too short to be seen); its end is the same.
        explicit Busy(DiagramWindow& w, bool hourglass = true);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        DiagramWindow& w_;
    };

    // ---- Set-up and layout (DiagramWindow.cpp) ----------------------------------------------
    // Opens the window in `style`, or brings an open one up to date and to the front. Nothing
    // happens with fewer than two samples.
    void OpenInStyle(DiagramStyle style);
    void LaunchDiagram();
    void InitDiagram();
    void onResized();
    void AlignSampleBox();
    void onActivated();
    // The window is closing: the counting window takes over again.
    void onClosing();
    // Recomputes the percentages and redraws the diagram and names; and the dendrogram while
    // it is shown.
    void Refresh();
    // A sample was added while the window is open: set up again on the new samples.
    void RefreshAfterNewSample();

    // ---- Drawing (DiagramWindowDraw.cpp) ----------------------------------------------------
    void CalcDiagramPercent();
    // After a stroke the percentages have just checked the sample names: they are not
    // checked again.
    void DrawDiagram(bool afterStroke = false);
    void DrawSampleLine();
    void DrawTaxaNames();
    void CalcConiss();
    void DrawConiss();
    DiagramStyle Style() const { return style_; } // the style ticked in the Style menu
    double Zoom() const; // scaleSlider / 5, at least 0.2
    int ZoomValue() const; // scaleSlider, at least 1
    float LineY(int sample) const; // where the target line of `sample` lies

    // ---- Menus (DiagramWindowMenus.cpp) -----------------------------------------------------
    void onBarStyleTriggered();
    void onCurveStyleTriggered();
    void onDotStyleTriggered();
    void onBarCurveStyleTriggered();
    void onDotCurveStyleTriggered();
    void onDefaultColourTriggered();
    void onCustomColourTriggered();
    void onBasisSub1Triggered();
    void onBasisSub2Triggered();
    void onBasisAllTriggered();
    void onVerticalLineTriggered();
    void onHorizontalLineTriggered();
    void onTaxaNameTriggered();
    void onCopyDiagramTriggered();
    void onCopyTaxaNameTriggered();
    void onConissTriggered();
    void onCopyConissTriggered();
    void onSaveConissTriggered();
    void TickStyle(DiagramStyle style);
    void TickBasis(int basis);
    // Takes a shown dendrogram down, the window narrowing by its width.
    void CloseDendrogram();

    // ---- Target sample and mouse (DiagramWindowMouse.cpp) -----------------------------------
    void targetSliderMoved();
    void onTargetDownClicked(); // next sample, after the last comes the first
    void onTargetUpClicked(); // previous sample, before the first comes the last
    void sampleChosen(int index);
    void targetLineToggled();
    void scaleSliderMoved();
    void horizontalScrolled();
    void SetTarget(int sample);
    bool OverLine(double y) const; // the hover test at y in the diagram's scale
    void pictureMousePressed(int picNo, Qt::MouseButton button, const QPointF& at);
    void pictureMouseMoved(int picNo, const QPointF& at);
    void pictureMouseReleased(int picNo);
    void taxonNamesPressed(Qt::MouseButton button);
    void EndDrags();
    // The mouse is outside the pictures (also while a picture holds it for a drag): the drags end;
    // a sample being moved stays where it was and the line goes back to it.
    void MouseOutsidePictures();
    // True when `at`, in picture picNo's pixels, lies on the diagram or the shown dendrogram.
    bool OnPictures(int picNo, const QPointF& at) const;
    void TargetLine(double x, double y, int picNo);
    // The taxon column under x in diagramPicture's scale, 0 for none (at or before the first edge,
    // or exactly on an edge).
    int ColumnAt(double x) const;
    void SetPointer(Pointer shape);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- What the notifier tells (DiagramWindow.cpp) ------------------------------------------
    // After a counted stroke: the percentages of the samples whose counts changed and what they
    // touch are drawn again (the same picture as a whole redraw), and a shown dendrogram is taken
    // down.
    void CountStroked() override;
    // The counting window's basis handling: the diagram and a shown dendrogram on the new basis.
    void BasisChanged() override;
    void SheetReset() override; // an open diagram shows the counts as Reset left them
    void SheetReplaced() override; // the window is unloaded with the samples it showed
    // An open diagram is set up again on the new samples, unless nothing was counted since the
    // sheet was opened: it then closes; a hidden window is unloaded.
    void SampleAdded(const AddSampleOutcome& added) override;

    // What the diagram picture was last drawn for, so that a stroke can redraw some of its rows.
    struct DrawnView {
        bool valid = false;
        DiagramView view;
        DiagramStyle style = DiagramStyle::BarAndCurve;
        RgbColour colour;
        QSize size;
        bool operator==(const DrawnView&) const = default;
    };
    DrawnView ViewNow() const;
    // What the name strip was last drawn with.
    struct NamesDrawn {
        struct Name {
            double x = 0;
            QString text;
            bool italic = false;
            bool operator==(const Name&) const = default;
        };
        QSize size;
        QRgb colour = 0;
        int y = 0;
        std::vector<Name> names;
        bool operator==(const NamesDrawn&) const = default;
    };
    static bool OnlyPlacesDiffer(const NamesDrawn& now, const NamesDrawn& before);
    void RedrawMovedNames(const NamesDrawn& names);
    void DrawName(QPainter& p, const NamesDrawn::Name& name, int y, int ascent);
    bool RedrawRanks(const std::vector<int>& ranks);
    void RedrawBand(double top, double bottom, double reach);
    void ApplyScrollRange();
    bool RedrawColumns();
    void BuildControls();
    void BuildMenus();
    void WireControls();
    void PlaceHomeLayout();
    void SetOuterSize(int widthTwips, int heightTwips);
    ScaledPicture* PictureOf(int picNo) const
    {
        return picNo == 2 ? dendrogramPicture : diagramPicture;
    }

    QFont nameFont_, nameFontItalic_; // the names' fonts, made once
    DiagramShapes shapes_; // kept between redraws, so a stroke allocates nothing
    DrawnView drawn_;
    NamesDrawn namesDrawn_;
    // Each name laid out once, upright [0] and italic [1].
    std::array<LaidOutLines, 2> nameLayouts_ { LaidOutLines(512), LaidOutLines(512) };
    QImage bandImage_; // where rows are drawn again before they are copied into the picture
    int busyDepth_ = 0;
    Pointer pointerAfterBusy_ = Pointer::Default;
    QColor stripColour_; // the name strip's background between copies
    bool loaded_ = false;
    bool frameTooSmallShown_ = false;
    DiagramStyle style_ = DiagramStyle::BarAndCurve; // the columns' style (TickStyle)
};

} // namespace bf
