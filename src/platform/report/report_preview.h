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
class QToolButton;

namespace polan::report {

class PageCanvas;

class ReportPreview : public ui::Form
{
    Q_OBJECT
public:
    // Keeps a copy of the report (links are shared), so page set-up can prepare again.
    explicit ReportPreview(const Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &prepared() const { return m_prepared; }
    int currentPage() const { return m_page; } // 0-based
    TextHit currentHit() const { return m_hit; }
    double pixelsPerMm() const;

    void showPage(int page);
    // Finds the next occurrence of the find box's text; false (with a message) when none.
    bool findNext();
    enum class Zoom { PageWidth, WholePage, Percent };
    void setZoom(Zoom mode, int percent = 100);
    void zoomIn();
    void zoomOut();
    void pageSetup();
    void printReport();
    void exportPdf();

protected:
    // The fitted zooms follow the page view's size, which is settled only after the
    // window's own (at the first show the view still has the size it had unlaid).
    // Ctrl with the wheel zooms.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void updatePageControls();
    void applyZoom();
    QToolButton *addButton(const char *name, const QString &text, const QString &tip);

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
