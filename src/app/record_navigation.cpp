/*
 * Moves a data set's current row for the editors' navigation buttons and builds and wires those
 * buttons. stepRecord checks the ends first, then asks mayLeave, then moves.
 * connectRecordNavigation ties each button to one step, with editor->mayDropInput as the question
 * and show run only after a move.
 */
#include "app/record_navigation.h"

#include "platform/db/dataset.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace polan {

bool stepRecord(db::DataSet &records, RecordStep step, const std::function<bool()> &mayLeave)
{
    // The end checks come before mayLeave, so hitting an end never asks about unsaved input. The
    // data set still gets the prior or next call.
    if (step == RecordStep::Prior && records.currentRow() <= 0) {
        records.prior();
        ui::messageBox(QStringLiteral("已经到第一条数据记录！"), QStringLiteral("提示"), ui::Icon::Information);
        return false;
    }
    // For example, with 5 rows and row 4 current, Next gives 5 >= 5 and stops at the end. First
    // and Last skip these checks.
    if (step == RecordStep::Next && records.currentRow() + 1 >= records.recordCount()) {
        records.next();
        ui::messageBox(QStringLiteral("已经到最后一条数据记录！"), QStringLiteral("提示"), ui::Icon::Information);
        return false;
    }
    // An empty mayLeave counts as permission to move.
    if (mayLeave && !mayLeave())
        return false;
    switch (step) {
    case RecordStep::First:
        records.first();
        break;
    case RecordStep::Last:
        records.last();
        break;
    case RecordStep::Prior:
        records.prior();
        break;
    case RecordStep::Next:
        records.next();
        break;
    }
    return true;
}

namespace {
QPushButton *navigationButton(const QString &arrow, const char *name, const QString &hint)
{
    auto *button = ui::named(new QPushButton(arrow), name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}
} // namespace

RecordNavigationButtons makeRecordNavigationButtons()
{
    RecordNavigationButtons buttons;
    buttons.first = navigationButton(QStringLiteral("|◀"), "Btnfirst", QStringLiteral("第一条"));
    buttons.prior = navigationButton(QStringLiteral("◀"), "Btnpre", QStringLiteral("上一条"));
    buttons.next = navigationButton(QStringLiteral("▶"), "Btnnext", QStringLiteral("下一条"));
    buttons.last = navigationButton(QStringLiteral("▶|"), "Btnlast", QStringLiteral("最后一条"));
    return buttons;
}

QHBoxLayout *recordButtonRow(const RecordNavigationButtons &navigation, QPushButton *save, QPushButton *exit)
{
    auto *row = new QHBoxLayout;
    // Always in the order first, prior, next, last.
    for (QPushButton *b : {navigation.first, navigation.prior, navigation.next, navigation.last})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(save);
    row->addWidget(exit);
    return row;
}

void connectRecordNavigation(ui::Form *editor, const RecordNavigationButtons &buttons,
                             std::function<db::DataSet &()> records, std::function<void()> show)
{
    // Pairs each button with its step.
    const std::pair<QPushButton *, RecordStep> steps[] = {{buttons.first, RecordStep::First},
                                                          {buttons.prior, RecordStep::Prior},
                                                          {buttons.next, RecordStep::Next},
                                                          {buttons.last, RecordStep::Last}};
    for (const auto &[button, step] : steps)
        QObject::connect(button, &QPushButton::clicked, editor, [editor, records, show, step = step] {
            // The [&] refers to the outer lambda's own captures, which live as long as the
            // connection.
            ui::guarded([&] {
                if (stepRecord(records(), step, [editor] { return editor->mayDropInput(); }))
                    show();
            });
        });
}

} // namespace polan
