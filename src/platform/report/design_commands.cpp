/*
 * Undo and redo each hand one stored state, the before or the after one, back to the document; a
 * merge keeps this step's before state.
 */
#include "platform/report/design_commands.h"

namespace polan::report {

LayoutCommand::LayoutCommand(DesignDocument *document, DesignState before, DesignState after, const QString &text, int mergeId)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after)), m_mergeId(mergeId)
{
}

void LayoutCommand::undo() { m_document->applyLayout(m_before.layout, m_before.selection, m_before.currentBand); }

void LayoutCommand::redo() { m_document->applyLayout(m_after.layout, m_after.selection, m_after.currentBand); }

bool LayoutCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const LayoutCommand *>(other);
    // Merges only when the next step starts from the selection this one ended with.
    if (next->m_before.selection != m_after.selection)
        return false;
    m_after = next->m_after;
    return true;
}

} // namespace polan::report
