#pragma once
// One designer edit as an undo step: the layout, the selection and the current band
// before and after. Layouts are small, so whole copies keep every kind of edit (move,
// resize, properties, bands) exact to undo. Steps with the same merge id in a row
// (arrow-key moves) become one step.
#include "platform/report/design_document.h"

#include <QUndoCommand>

namespace polan::report {

struct DesignState
{
    ReportTemplate layout;
    QVector<ObjectRef> selection;
    int currentBand = -1;
};

class LayoutCommand : public QUndoCommand
{
public:
    LayoutCommand(DesignDocument *document, DesignState before, DesignState after, const QString &text, int mergeId);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    DesignDocument *m_document;
    DesignState m_before;
    DesignState m_after;
    int m_mergeId;
};

} // namespace polan::report
