#pragma once
// The designer's editing layer, free of widgets: the layout being edited, the
// selection, and every change as one undoable command on a QUndoStack. The canvas
// and the property panel change the layout only through these operations, so tests
// drive the same code the mouse and the keys do.
//
// Design space: the bands stacked from the top in millimetres, each below a title
// strip of BandTitleMm; an object's position stays relative to its band.
#include "platform/report/report_template.h"

#include <QObject>
#include <QUndoStack>
#include <QVector>
#include <functional>

namespace polan::report {

class Report;

struct ObjectRef
{
    int band = -1;
    int index = -1;
    bool operator==(const ObjectRef &o) const { return band == o.band && index == o.index; }
    bool operator<(const ObjectRef &o) const { return band != o.band ? band < o.band : index < o.index; }
};

// What the designer adds: an object of a kind, or a field (a text object holding
// one field reference).
struct NewObject
{
    ObjectKind kind = ObjectKind::Text;
    bool field = false;
};

constexpr double BandTitleMm = 5.0;

class DesignDocument : public QObject
{
    Q_OBJECT
public:
    explicit DesignDocument(Report &report, QObject *parent = nullptr);

    Report &report() { return m_report; }
    const ReportTemplate &layout() const;
    QUndoStack *undoStack() { return &m_undo; }
    bool isModified() const { return !m_undo.isClean(); }

    // Grid: positions and sizes set with the mouse snap to it; the arrow keys step by it.
    double gridStep() const { return m_gridStep; }
    void setGridStep(double mm) { m_gridStep = mm; }
    bool snapping() const { return m_snap; }
    void setSnapping(bool on) { m_snap = on; }
    double effectiveStep() const { return m_snap ? m_gridStep : 0; }

    // Band and object positions in design space.
    double bandTop(int band) const;                // top of the band's body (below its title strip)
    double designHeight() const;                   // all bands with their strips
    int bandAt(double y) const;                    // the band whose strip or body holds y, -1 below all
    QRectF objectRect(const ObjectRef &ref) const; // in design space
    const ReportObject &object(const ObjectRef &ref) const;
    // The topmost object under a point of design space, band -1 when none.
    ObjectRef objectAt(const QPointF &point) const;
    QVector<ObjectRef> objectsIn(const QRectF &designRect) const;

    // Selection.
    const QVector<ObjectRef> &selection() const { return m_selection; }
    bool isSelected(const ObjectRef &ref) const;
    void select(const QVector<ObjectRef> &refs);
    void toggleSelected(const ObjectRef &ref);
    void clearSelection() { select({}); }
    void selectAll();
    // Selects the object after (or before) the first selected one, in band order,
    // wrapping round; false when there is none.
    bool selectNext(bool forward);
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);

    // Objects (each call one undo step).
    ObjectRef addObject(NewObject kind, int band, const QPointF &bandPos, const QString &text = QString());
    void deleteSelection();
    // The designer's own clipboard: copies of the selected objects with their bands.
    void copySelection();
    void cutSelection();
    bool canPaste() const { return !m_clipboard.isEmpty(); }
    // Pastes the copies one grid step lower and to the right (into the current band
    // when one is chosen, else where they came from), selected; a name still in use
    // is replaced by a new one.
    void paste();
    // Moves the selection by delta mm (design space); with snapping the first selected
    // object lands on the grid and the others keep their distance to it. An object
    // whose top leaves its band goes into the band it reaches.
    void moveSelection(const QPointF &delta);
    // The arrow keys: moves by delta as it is (no snapping); steps in a row are one undo step.
    void nudgeSelection(const QPointF &delta);
    // Grows or shrinks the selected objects' width and height by delta mm.
    void resizeSelection(const QSizeF &delta);
    // Sets one object's rectangle within its band (the handles); snapped.
    void setObjectGeometry(const ObjectRef &ref, const QRectF &bandRect);

    // Lines the selected objects up with the first selected one (its left, centre,
    // right, top, middle or bottom; vertical edges within each object's band).
    enum class Edge { Left, HCenter, Right, Top, VCenter, Bottom };
    void alignSelection(Edge edge);

    // Properties of the selected objects (lines and rectangles ignore text and style).
    void setText(const QString &text);
    void setFormat(const QString &format);
    void setStyle(const std::function<void(TextStyle &)> &change, const QString &what);
    void setStretch(bool on);
    void setLineWidth(double mm);
    void setObjectName(const QString &name); // one selected object; names stay unique

    // Bands.
    int addBand(BandKind kind);
    void deleteBand(int band);
    void setBandHeight(int band, double mm);
    void setBandLink(int band, const QString &link);
    void setBandKeepWithNext(int band, bool on);
    // Binds a detail band to its master: the master link's column and this band's
    // column whose values must be equal; both empty unbinds it.
    void setBandRelation(int band, const QString &masterKey, const QString &detailKey);
    // The link of the master band a detail band at index band prints under, or empty.
    QString masterLinkOf(int band) const;

    // Page size, orientation and margins.
    void setPage(const PageSetup &page);

    // Writes the layout to the template's file; the undo stack is then clean.
    bool save(QString *error = nullptr);

signals:
    void layoutChanged();
    void selectionChanged();

private:
    friend class LayoutCommand;
    void applyLayout(const ReportTemplate &layout, const QVector<ObjectRef> &selection, int currentBand);
    void change(const QString &text, const std::function<void(ReportTemplate &)> &edit,
                const QVector<ObjectRef> &selectionAfter, int mergeId = -1);
    void changeSelected(const QString &text, const std::function<void(ReportObject &)> &edit, int mergeId = -1);
    void moveBy(const QPointF &delta, bool snap, int mergeId);
    QString uniqueName(const QString &prefix, const QStringList &alsoTaken = {}) const;
    double snapped(double v) const;

    Report &m_report;
    QUndoStack m_undo;
    QVector<ObjectRef> m_selection;
    QVector<QPair<int, ReportObject>> m_clipboard; // band, object
    int m_currentBand = -1;
    double m_gridStep = 2.5;
    bool m_snap = true;
};

} // namespace polan::report
