#pragma once
// The modal preview of a prepared report, like a document viewer: one page at a
// time with zoom (page width, whole page, percentages), page navigation, find (it
// moves to the page and marks the hit), page set-up (the pages are prepared again),
// print, PDF export and exit. Keys: PgUp/PgDn, Home/End, Ctrl+F, F3, +/-, Esc;
// Ctrl with the mouse wheel zooms.
#include "platform/report/report.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace polan::report {

class PageCanvas;

class ReportPreview : public ui::Form
{
    Q_OBJECT
public:
    // Shows the prepared pages; keeps a copy of the report (links are shared), so page
    // set-up can prepare again.
    ReportPreview(const Report &report, PreparedReport prepared, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &prepared() const { return m_prepared; }
    int currentPage() const { return m_page; } // 0-based
    TextHit currentHit() const { return m_hit; }
    double pixelsPerMm() const;

protected:
    // The fitted zooms follow the page view's size, which is settled only after the
    // window's own (at the first show the view still has the size it had unlaid).
    // Ctrl with the wheel zooms.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Zoom { PageWidth, WholePage, Percent };

    void buildLayout();
    void addZoomControls(QToolBar *bar);
    void addPageControls(QToolBar *bar);
    void addFindControls(QToolBar *bar);
    void addOutputButtons(QToolBar *bar);
    void addShortcuts();
    QToolButton *addButton(const char *name, const QString &text, const QString &tip);

    void showPage(int page);
    // Finds the next occurrence of the find box's text; says so when there is none.
    void findNext();
    void setZoom(Zoom mode, int percent = 100);
    void zoomIn();
    void zoomOut();
    int currentPercent() const;
    void applyZoom();
    void updatePageControls();
    void pageSetup();
    void printReport();
    void exportPdf();

    Report m_report;
    PreparedReport m_prepared;
    int m_page = 0;
    TextHit m_hit;
    Zoom m_zoomMode = Zoom::PageWidth;
    int m_percent = 100;

    QScrollArea *m_scroll = nullptr;
    PageCanvas *m_canvas = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLineEdit *m_findEdit = nullptr;
};

} // namespace polan::report
