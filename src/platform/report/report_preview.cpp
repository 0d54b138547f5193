/*
 * Shows a laid-out report one page at a time in a modal window, with a toolbar for printing, PDF
 * export, page setup, zoom, page moves and text search. Report::showPreview lays the report out
 * once behind a cancellable progress window. It then hands the PreparedReport to ReportPreview,
 * which keeps it together with its own copy of the Report. PageCanvas reads the pages, current
 * page, scale and search hit back from the preview each time it paints, so a change to any of
 * these only needs a resize or repaint of the canvas. Page setup lays out an edited copy and
 * replaces what is held only when that layout finishes.
 */
#include "platform/report/report_preview.h"

#include "platform/report/report_output.h"
#include "platform/report/report_render.h"
#include "platform/shell/file_errors.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"
#include "platform/ui/progress_window.h"
#include "platform/ui/save_file.h"
#include "platform/ui/screen_fit.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace polan::report {

namespace {
// Added on each side of the page: the canvas is 2 * kPaperGap larger than the paper, and paper
// coordinates are offset by it when painting and when scrolling to a search hit.
constexpr int kPaperGap = 12; // pixels of grey round the page
// Must stay ascending: zoomIn scans forward for the first larger entry, zoomOut scans backward for
// the first smaller one, and setZoom clamps to the first and last entries.
const int kPercents[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// The lambda holds progress by reference, so it is only handed to calls that finish while that
// window is still in scope; whatever step returns is passed back to the caller.
auto stepsOf(ui::ProgressWindow &progress)
{
    return [&progress](qint64 done, qint64 total) { return progress.step(done, total); };
}

// A long report shows how far it is and can be stopped; empty when it was, or when
// its template cannot be laid out (the user is told why).
std::optional<PreparedReport> prepareShowingProgress(const Report &report, QWidget *parent)
{
    QString error;
    std::optional<PreparedReport> prepared;
    {
        // The busy cursor and progress window live only in this block, so both are gone before any
        // warning appears.
        ui::BusyCursor busy;
        ui::ProgressWindow progress(QStringLiteral("正在生成报表……"), parent);
        prepared = report.prepare(stepsOf(progress), &error);
    }
    // An empty result with an empty error returns without a message.
    if (!error.isEmpty())
        ui::messageBox(error, QStringLiteral("提示"), ui::Icon::Warning);
    return prepared;
}

} // namespace

// Draws the current page on grey, at the preview's scale.
class PageCanvas : public QWidget
{
public:
    explicit PageCanvas(ReportPreview &preview) : m_preview(preview) { setObjectName("PageCanvas"); }

    // Must run after any change of scale or paper size. For example, A4 (210 × 297 mm) at 4 px/mm
    // gives 840 + 24 by 1188 + 24, so 864 × 1212 pixels.
    void updateSize()
    {
        const QSizeF mm = m_preview.prepared().page.pageSizeMm();
        const double s = m_preview.pixelsPerMm();
        setFixedSize(int(mm.width() * s) + 2 * kPaperGap, int(mm.height() * s) + 2 * kPaperGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRectF paper(kPaperGap, kPaperGap, width() - 2 * kPaperGap, height() - 2 * kPaperGap);
        // The shadow is drawn first and offset by 3 px, so the white paper covers all of it except
        // a strip on the right and the bottom.
        p.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(paper, Qt::white);
        const TextHit hit = m_preview.currentHit();
        // The item index is passed only when the hit lies on the shown page; -1 means nothing is
        // highlighted.
        paintPage(p, m_preview.prepared(), m_preview.currentPage(), paper.topLeft(), m_preview.pixelsPerMm(),
                  hit.page == m_preview.currentPage() ? hit.item : -1);
    }

private:
    // The preview creates the canvas and places it inside its own scroll area, so this reference
    // is held for the canvas's lifetime.
    ReportPreview &m_preview;
};

ReportPreview::ReportPreview(const Report &report, PreparedReport prepared, QWidget *parent)
    : ui::Form(parent), m_report(report), m_prepared(std::move(prepared))
{
    setObjectName("ReportPreview");
    setWindowTitle(report.title().isEmpty() ? QStringLiteral("打印预览")
                                            : QStringLiteral("打印预览 - %1").arg(report.title()));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // buildLayout creates m_canvas and m_scroll, which the next three calls depend on, so it has
    // to run first.
    buildLayout();
    ui::sizeLargeWindow(this, QSize(1000, 760));
    updatePageControls();
    applyZoom();
}

ReportPreview::~ReportPreview() = default;

QToolButton *ReportPreview::addButton(const char *name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

void ReportPreview::buildLayout()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName("PreviewToolBar");
    addOutputButtons(bar);
    bar->addSeparator();
    addZoomControls(bar);
    bar->addSeparator();
    addPageControls(bar);
    bar->addSeparator();
    addFindControls(bar);
    bar->addSeparator();
    QToolButton *exit = addButton("BtnExit", QStringLiteral("退出"), QStringLiteral("关闭预览 (Esc)"));
    // Bound to reject, the same slot the Esc key in the tooltip reaches.
    connect(exit, &QToolButton::clicked, this, &ReportPreview::reject);
    bar->addWidget(exit);

    m_canvas = new PageCanvas(*this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("PageScroll");
    m_scroll->setWidget(m_canvas);
    // Sends viewport resizes and wheel events through eventFilter, where fit zooms are recomputed
    // and Ctrl+wheel zooms.
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // A stretch of 1 gives all spare height to the page area instead of the toolbar.
    layout->addWidget(m_scroll, 1);
    addShortcuts();
}

void ReportPreview::addOutputButtons(QToolBar *bar)
{
    QToolButton *print = addButton("BtnPrint", QStringLiteral("打印"), QStringLiteral("打印 (Ctrl+P)"));
    QToolButton *pdf = addButton("BtnExportPdf", QStringLiteral("导出PDF"), QStringLiteral("导出为PDF文件"));
    QToolButton *setup = addButton("BtnPageSetup", QStringLiteral("页面设置"), QStringLiteral("纸张、方向和页边距"));
    connect(print, &QToolButton::clicked, this, &ReportPreview::printReport);
    connect(pdf, &QToolButton::clicked, this, &ReportPreview::exportPdf);
    connect(setup, &QToolButton::clicked, this, &ReportPreview::pageSetup);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(setup);
}

void ReportPreview::addZoomControls(QToolBar *bar)
{
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName("ZoomBox");
    // The activated handler below relies on this order: index 0 is page width, 1 is whole page,
    // and every later entry stores its percentage as item data.
    m_zoomBox->addItem(QStringLiteral("页宽"));
    m_zoomBox->addItem(QStringLiteral("整页"));
    for (int p : kPercents)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(p), p);
    // activated fires only on a user choice, so the setCurrentIndex inside setZoom does not call
    // back into here.
    connect(m_zoomBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index == 0)
            setZoom(Zoom::PageWidth);
        else if (index == 1)
            setZoom(Zoom::WholePage);
        else
            setZoom(Zoom::Percent, m_zoomBox->itemData(index).toInt());
    });
    QToolButton *zoomOutButton = addButton("BtnZoomOut", QStringLiteral("缩小"), QStringLiteral("缩小 (-)"));
    QToolButton *zoomInButton = addButton("BtnZoomIn", QStringLiteral("放大"), QStringLiteral("放大 (+)"));
    connect(zoomOutButton, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(zoomInButton, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    bar->addWidget(m_zoomBox);
    bar->addWidget(zoomOutButton);
    bar->addWidget(zoomInButton);
}

void ReportPreview::addPageControls(QToolBar *bar)
{
    QToolButton *first = addButton("BtnFirstPage", QStringLiteral("首页"), QStringLiteral("第一页 (Home)"));
    QToolButton *prior = addButton("BtnPriorPage", QStringLiteral("上页"), QStringLiteral("上一页 (PgUp)"));
    QToolButton *next = addButton("BtnNextPage", QStringLiteral("下页"), QStringLiteral("下一页 (PgDn)"));
    QToolButton *last = addButton("BtnLastPage", QStringLiteral("末页"), QStringLiteral("最后一页 (End)"));
    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(m_prepared.pageCount() - 1); });
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName("PageBox");
    m_pageBox->setMinimum(1);
    // With keyboard tracking off, typed digits do not jump pages one keystroke at a time; the
    // value is taken when editing ends.
    m_pageBox->setKeyboardTracking(false);
    // The box counts from 1 and showPage from 0.
    connect(m_pageBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { showPage(v - 1); });
    m_pageCountLabel = new QLabel(this);
    m_pageCountLabel->setObjectName("PageCountLabel");
    bar->addWidget(first);
    bar->addWidget(prior);
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCountLabel);
    bar->addWidget(next);
    bar->addWidget(last);
}

void ReportPreview::addFindControls(QToolBar *bar)
{
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName("FindEdit");
    m_findEdit->setPlaceholderText(QStringLiteral("查找文字 (Ctrl+F)"));
    m_findEdit->setMaximumWidth(180);
    connect(m_findEdit, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    connect(m_findEdit, &QLineEdit::textChanged, this, [this] {
        // Dropping the hit clears the highlight, and the next findNext passes an empty hit to
        // find.
        m_hit = {};
        m_canvas->update();
    });
    QToolButton *find = addButton("BtnFind", QStringLiteral("查找"), QStringLiteral("查找下一个 (F3)"));
    connect(find, &QToolButton::clicked, this, &ReportPreview::findNext);
    bar->addWidget(m_findEdit);
    bar->addWidget(find);
}

void ReportPreview::addShortcuts()
{
    auto shortcut = [this](const QKeySequence &keys, auto slot) {
        // Each shortcut is parented to the preview, which therefore owns it.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
    shortcut(QKeySequence(Qt::Key_Home), [this] { showPage(0); });
    shortcut(QKeySequence(Qt::Key_End), [this] { showPage(m_prepared.pageCount() - 1); });
    shortcut(QKeySequence(Qt::Key_Plus), [this] { zoomIn(); });
    shortcut(QKeySequence(Qt::Key_Equal), [this] { zoomIn(); });
    shortcut(QKeySequence(Qt::Key_Minus), [this] { zoomOut(); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence::Find, [this] {
        m_findEdit->setFocus();
        m_findEdit->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { findNext(); });
    shortcut(QKeySequence::Print, [this] { printReport(); });
}

double ReportPreview::pixelsPerMm() const
{
    const QSizeF mm = m_prepared.page.pageSizeMm();
    // Before the scroll area exists, a fixed 800 × 600 view is assumed.
    QSize view = m_scroll ? m_scroll->viewport()->size() - QSize(2 * kPaperGap, 2 * kPaperGap) : QSize(800, 600);
    // Leave room for the vertical scroll bar a fitted page may bring, so no
    // horizontal one follows it.
    if (m_scroll && !m_scroll->verticalScrollBar()->isVisible())
        view.rwidth() -= m_scroll->verticalScrollBar()->sizeHint().width();
    switch (m_zoomMode) {
    case Zoom::PageWidth:
        // The 4 px spare keeps a fitted page off the viewport edge, and 0.5 px/mm is the smallest
        // scale allowed. Example: a 900 px wide viewport, minus 24 for the gap and 17 for a hidden
        // scroll bar, leaves 859; (859 − 4) / 210 mm ≈ 4.07 px/mm.
        return qMax(0.5, (view.width() - 4) / mm.width());
    case Zoom::WholePage:
        // Takes the smaller of the width and height ratios, so the entire page fits both ways.
        return qMax(0.5, qMin((view.width() - 4) / mm.width(), (view.height() - 4) / mm.height()));
    case Zoom::Percent:
        break;
    }
    // At 100% and 96 dpi, 96 / 25.4 ≈ 3.78 px/mm, which is real size on screen.
    return m_percent / 100.0 * logicalDpiX() / 25.4;
}

void ReportPreview::setZoom(Zoom mode, int percent)
{
    m_zoomMode = mode;
    // The percent is clamped even in the fit modes, which ignore it. zoomIn, zoomOut and the combo
    // box only ever pass list values, so findData finds a match for them.
    m_percent = qBound(kPercents[0], percent, kPercents[std::size(kPercents) - 1]);
    const int index = mode == Zoom::PageWidth ? 0 : mode == Zoom::WholePage ? 1 : m_zoomBox->findData(m_percent);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    else
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(m_percent));
    applyZoom();
}

// The current scale as a percentage, so zooming steps on from what is shown.
int ReportPreview::currentPercent() const { return int(pixelsPerMm() * 25.4 / logicalDpiX() * 100 + 0.5); }

void ReportPreview::zoomIn()
{
    // At the 4.07 px/mm fit from above and 96 dpi, this gives 4.07 × 25.4 / 96 × 100 ≈ 107.7,
    // rounded to 108, so zoomIn moves to 125.
    const int now = currentPercent();
    // At 400% no entry is larger, so nothing changes.
    for (int p : kPercents)
        if (p > now) {
            setZoom(Zoom::Percent, p);
            return;
        }
}

void ReportPreview::zoomOut()
{
    const int now = currentPercent();
    // At 25% no entry is smaller, so nothing changes.
    for (int i = int(std::size(kPercents)) - 1; i >= 0; --i)
        if (kPercents[i] < now) {
            setZoom(Zoom::Percent, kPercents[i]);
            return;
        }
}

// The scale is not stored; pixelsPerMm works it out on each call, so resizing the canvas is all
// that is needed.
void ReportPreview::applyZoom() { m_canvas->updateSize(); }

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only the fit modes depend on the viewport size; a fixed percentage keeps its size when the
    // window is resized.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoomMode != Zoom::Percent)
        applyZoom();
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            // Ctrl+wheel is consumed, even with zero delta, so the scroll area does not also
            // scroll. A plain wheel falls through and scrolls as usual.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void ReportPreview::updatePageControls()
{
    // Blocking signals keeps setValue from calling showPage back through valueChanged.
    const QSignalBlocker block(m_pageBox);
    // The floor of 1 keeps the spin box range valid when there are no pages.
    m_pageBox->setMaximum(qMax(1, m_prepared.pageCount()));
    m_pageBox->setValue(m_page + 1);
    m_pageCountLabel->setText(QStringLiteral(" 共 %1 页 ").arg(m_prepared.pageCount()));
}

void ReportPreview::showPage(int page)
{
    // With 10 pages, a request for 12 shows index 9, a request for -1 shows index 0, and with no
    // pages it stays at 0.
    page = qBound(0, page, qMax(0, m_prepared.pageCount() - 1));
    if (page != m_page) {
        m_page = page;
        // Jumps to the top only when the page really changes, so repeating the current page keeps
        // the scroll position.
        m_scroll->verticalScrollBar()->setValue(0);
    }
    updatePageControls();
    m_canvas->update();
}

void ReportPreview::findNext()
{
    const QString text = m_findEdit->text();
    if (text.isEmpty()) {
        m_findEdit->setFocus();
        return;
    }
    // Passing the previous hit makes find continue past it; after a miss the hit is reset, so the
    // next press starts afresh.
    const TextHit hit = m_prepared.find(text, m_hit);
    if (!hit.found()) {
        m_hit = {};
        m_canvas->update();
        ui::messageBox(QStringLiteral("没有找到“%1”。").arg(text), QStringLiteral("查找"), ui::Icon::Information);
        return;
    }
    m_hit = hit;
    showPage(hit.page);
    // Relies on find returning a page and item index that exist in pages.
    const DrawItem &item = m_prepared.pages.at(hit.page).items.at(hit.item);
    // The scale is read after showPage, when the canvas already shows the hit's page.
    const double s = pixelsPerMm();
    // Canvas position is gap + millimetres × scale. For example, an item at x = 20 mm, w = 40 mm,
    // at 4 px/mm is centred at 12 + 40 × 4 = 172 px, with a horizontal margin of 80 + 20 = 100 px.
    m_scroll->ensureVisible(int(kPaperGap + (item.x + item.w / 2) * s), int(kPaperGap + (item.y + item.h / 2) * s),
                            int(item.w * s / 2 + 20), int(item.h * s / 2 + 40));
}

void ReportPreview::pageSetup()
{
    // This printer only carries the current page layout into the dialog and back out.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_prepared.page.pageLayout());
    QPageSetupDialog dialog(&printer, this);
    dialog.setObjectName("PageSetupDialog");
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return;
    // The change is made on a copy, so a cancelled layout leaves both m_report and m_prepared as
    // they were.
    Report changed = m_report;
    changed.layout().page.setFromPageLayout(printer.pageLayout());
    std::optional<PreparedReport> prepared = prepareShowingProgress(changed, this);
    if (!prepared)
        return; // stopped: the pages shown stay, with their set-up
    m_report = changed;
    m_prepared = std::move(*prepared);
    m_hit = {};
    // Keeps the current page inside the new, possibly shorter, page count.
    m_page = qMin(m_page, m_prepared.pageCount() - 1);
    updatePageControls();
    applyZoom();
}

void ReportPreview::printReport()
{
    // Without a printer the user is offered a PDF export instead.
    if (!printerInstalled()) {
        if (ui::messageBox(QStringLiteral("本机没有安装打印机，无法打印。\n是否导出为PDF文件？"),
                           QStringLiteral("打印"), ui::Icon::Question, ui::Yes | ui::No)
            == ui::Yes)
            exportPdf();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_prepared.page.pageLayout());
    // The dialog's range defaults to every page of the prepared report.
    printer.setFromTo(1, m_prepared.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    dialog.setMinMax(1, m_prepared.pageCount());
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return;
    ui::BusyCursor busy;
    ui::ProgressWindow progress(QStringLiteral("正在打印……"), this);
    // A run stopped by the user returns false as well, but it shows no failure message.
    if (!printPrepared(m_prepared, printer, m_report.documentTitle(), stepsOf(progress)) && !progress.cancelled())
        ui::messageBox(QStringLiteral("打印机无法开始打印，请检查打印机设置。"), QStringLiteral("提示"), ui::Icon::Warning);
}

void ReportPreview::exportPdf()
{
    const QString title = m_report.documentTitle();
    // When the document title is empty, the default file name falls back to a fixed report name.
    const QString path = ui::chooseSaveFile(this, QStringLiteral("导出PDF文件"), QStringLiteral("PDF 文件 (*.pdf)"),
                                            QStringLiteral("pdf"), title.isEmpty() ? QStringLiteral("报表") : title);
    if (path.isEmpty())
        return;
    bool written = false;
    {
        ui::BusyCursor busy;
        ui::ProgressWindow progress(QStringLiteral("正在导出PDF文件……"), this);
        written = writePdf(m_prepared, path, title, stepsOf(progress));
        // Cancelling returns silently while still inside the block, without showing any result.
        if (!written && progress.cancelled())
            return;
    }
    // The result message appears after the busy cursor and progress window have gone.
    if (written)
        ui::messageBox(QStringLiteral("已导出到文件：") + QDir::toNativeSeparators(path), QStringLiteral("提示"),
                       ui::Icon::Information);
    else
        ui::messageBox(QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(path)) + fileWriteReason(path),
                       QStringLiteral("提示"), ui::Icon::Warning);
}

void Report::showPreview(QWidget *parent) const
{
    std::optional<PreparedReport> prepared = prepareShowingProgress(*this, parent);
    if (!prepared)
        return; // stopped: no part of a report is shown
    // The preview lives on the stack and holds its own copy of the report, so it must stay within
    // this call; showModal returns only when the window closes.
    ReportPreview preview(*this, std::move(*prepared), parent);
    ui::showModal(&preview);
}

} // namespace polan::report
