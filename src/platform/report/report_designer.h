#pragma once
// The modal report designer: the canvas with the page's bands and objects, a tool
// bar and menus, the property panel, undo and redo, preview and save. It edits the
// report's template in place and saves it to the template's file, which the next
// print reads again.
#include "platform/ui/form.h"

#include <QHash>
#include <functional>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;

namespace polan::report {

class DesignCanvas;
class DesignDocument;
class DesignProperties;
class Report;
struct ReportTemplate;

// How 预览 shows the design being edited. A program whose design binds its links to
// columns without rows gives one that previews the design over its data, as its own
// preview does; without one the report is previewed over the links it is bound to.
using DesignPreview = std::function<void(const ReportTemplate &design, QWidget *parent)>;

class ReportDesigner : public ui::Form
{
    Q_OBJECT
public:
    explicit ReportDesigner(Report &report, QWidget *parent = nullptr, DesignPreview preview = {});
    ~ReportDesigner() override;

    DesignDocument *document() const { return m_document; }
    // The tool bar's and menus' actions by object name ("ActSave", "ActUndo" …).
    QAction *action(const char *name) const;

    void done(int result) override;

private:
    void buildActions();
    void buildEditActions();
    void buildInsertActions();
    void buildAlignActions();
    void buildLayout();
    QMenu *buildMenus(QMenuBar *menuBar);
    QToolBar *buildToolBar(QMenu *align);
    QWidget *buildPanes();
    QStatusBar *buildStatusLine();
    void showPointer(const QPointF &mm);
    void armField();
    void setZoomText(const QString &text);
    void updateActions();
    QAction *addAction(const char *name, const QString &text, const QKeySequence &key = {});
    bool saveTemplate();
    void previewReport();
    void pageSetup();
    bool refuseUnboundRelation();

    Report &m_report;
    DesignPreview m_preview;
    std::unique_ptr<ReportTemplate> m_loaded; // put back when the user drops the changes
    DesignDocument *m_document;
    DesignCanvas *m_canvas;
    DesignProperties *m_properties;
    QScrollArea *m_scroll = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QDoubleSpinBox *m_gridBox = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_selected = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_insertActions; // one per object kind, and the field's
};

// Opens the designer modally on the report's loaded template. A template file that
// is there but could not be read is not designed over unless the user says so.
void designReport(Report &report, QWidget *parent = nullptr, DesignPreview preview = {});

} // namespace polan::report
