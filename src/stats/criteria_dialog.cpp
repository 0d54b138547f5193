/*
 * Builds a search dialog from a table of criteria and turns what the user enters into a condition
 * for a search callback. The constructor makes one set of widgets per criterion through
 * makeControls and keeps them in m_controls at the same index as the design's criteria. valueOf
 * reads them back by that index, and condition passes the values to buildCondition. FormShow
 * resets every box and date, then fills the reference drop-downs. SearchBtnClick validates the
 * entries, runs the search, and closes the dialog only when the search returns.
 */
#include "stats/criteria_dialog.h"

#include "app/vmdata.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/locate_by_pinyin.h"
#include "stats/result_query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace polan::stats {
namespace {
constexpr int ColumnsOfCriteria = 2;

using ui::named;

// The hint of a look-up box names what its initials find.
QString lookupHint(ReferenceList list)
{
    switch (list) {
    case ReferenceList::ContractCategories:
        return QStringLiteral("输入合同分类的首拼快速定位");
    case ReferenceList::Projects:
        return QStringLiteral("输入所属项目的首拼快速定位");
    case ReferenceList::Counterparties:
        return QStringLiteral("输入合同单位的首拼快速定位");
    case ReferenceList::Departments:
        return QStringLiteral("输入责任部门的首拼快速定位");
    case ReferenceList::ResponsiblePersons:
        return QStringLiteral("输入责任人的姓名首拼快速定位");
    case ReferenceList::Salespeople:
        return QStringLiteral("输入业务员的姓名首拼快速定位");
    default:
        return {};
    }
}

const ReferenceListSource &sourceOf(ReferenceList list)
{
    for (const ReferenceListSource &source : referenceListSources()) {
        if (source.list == list)
            return source;
    }
    // Every list a criterion names must appear in referenceListSources.
    Q_UNREACHABLE();
}

QStringList fixedItems(CriterionKind kind, const QStringList &own)
{
    // The three choice kinds always get their fixed items, whatever the design lists; other kinds
    // keep their own items.
    switch (kind) {
    case CriterionKind::ArchiveChoice:
        return {QStringLiteral("全部"), QStringLiteral("已归档"), QStringLiteral("未归档")};
    case CriterionKind::ReceivePayChoice:
        return {QStringLiteral("全部"), QStringLiteral("收款"), QStringLiteral("付款")};
    case CriterionKind::ArchiveFlag:
        return {QString(), QStringLiteral("已归档"), QStringLiteral("未归档")};
    default:
        return own;
    }
}
} // namespace

ConditionSearch resultSearch(std::function<QStringList(const QString &condition)> statement, const QStringList &moneyUnitColumns)
{
    // The statement function is moved into the closure and the money-unit columns are copied, so
    // each search builds a fresh statement from the condition and loads it.
    return [statement = std::move(statement), moneyUnitColumns](const QString &condition) {
        loadResultQuery(statement(condition), moneyUnitColumns);
    };
}

// m_controls is sized up front so that makeControls can fill each entry by reference. m_design is
// held by reference, so the design must outlive the dialog.
CriteriaDialog::CriteriaDialog(const CriteriaDialogDesign &design, ConditionSearch search, QWidget *parent)
    : ui::Form(parent), m_design(design), m_search(std::move(search)), m_controls(design.criteria.size())
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox;
    auto *grid = new QGridLayout(group);
    // Each line has four grid columns: a label and a field for place 0, then for place 1. Example:
    // Text, Text, DateRange, Text puts the two texts on row 0, the range alone on row 1 with its
    // field spanning columns 1 to 3, the last Text on row 2, and the search-mode line on row 3.
    int row = 0;
    int place = 0;
    for (int i = 0; i < design.criteria.size(); ++i) {
        const Criterion &criterion = design.criteria[i];
        QWidget *field = makeControls(criterion, m_controls[i]);
        // A date range takes a line of its own; the other criteria stand two to a line.
        const bool wide = criterion.kind == CriterionKind::DateRange;
        if (wide && place > 0) {
            ++row;
            place = 0;
        }
        // A date range leads with its check box, which carries the label, so it gets no separate
        // QLabel.
        QWidget *lead = m_controls[i].check ? static_cast<QWidget *>(m_controls[i].check) : new QLabel(criterion.label);
        grid->addWidget(lead, row, place * 2, Qt::AlignRight);
        grid->addWidget(field, row, place * 2 + 1, 1, wide ? 3 : 1);
        if (wide || ++place == ColumnsOfCriteria) {
            ++row;
            place = 0;
        }
    }
    // Closes a half-filled line so that the search-mode line gets a row of its own.
    if (place > 0)
        ++row;
    Opt1 = named(new QRadioButton(QStringLiteral("模糊查询")), QStringLiteral("Opt1"));
    Opt2 = named(new QRadioButton(QStringLiteral("精确查询")), QStringLiteral("Opt2"));
    auto *ways = new QHBoxLayout;
    ways->addWidget(Opt1);
    ways->addWidget(Opt2);
    ways->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("查询方式：")), row, 0, Qt::AlignRight);
    grid->addLayout(ways, row, 1, 1, 3);
    // Only the field columns stretch, so the labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    SearchBtn = named(new QPushButton(QStringLiteral("查询(&S)")), QStringLiteral("SearchBtn"));
    CancelBtn = named(new QPushButton(QStringLiteral("取消(&C)")), QStringLiteral("CancelBtn"));
    // With auto-default off, a focused button does not become the default button that Enter
    // presses.
    for (QPushButton *button : {SearchBtn, CancelBtn})
        button->setAutoDefault(false);
    auto *buttons = ui::buttonRow({SearchBtn, CancelBtn});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SearchBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SearchBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *CriteriaDialog::makeControls(const Criterion &criterion, Controls &controls)
{
    switch (criterion.kind) {
    case CriterionKind::Text:
        controls.box = named(new QLineEdit, criterion.control);
        break;
    case CriterionKind::ArchiveChoice:
    case CriterionKind::ArchiveFlag:
    case CriterionKind::ReceivePayChoice: {
        auto *box = named(new QComboBox, criterion.control); // only an item of its list
        box->addItems(fixedItems(criterion.kind, criterion.items));
        controls.box = box;
        break;
    }
    case CriterionKind::DateRange: {
        controls.check = named(new QCheckBox(criterion.label), criterion.control);
        // The full-width colon is dropped, so a label "日期：" names the pickers "日期（起）" and "日期（止）".
        const QString field = QString(criterion.label).remove(QStringLiteral("："));
        controls.start = ui::datePicker(criterion.startPicker, field + QStringLiteral("（起）"));
        controls.end = ui::datePicker(criterion.endPicker, field + QStringLiteral("（止）"));
        auto *range = new QWidget;
        auto *line = new QHBoxLayout(range);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(controls.start, 1);
        line->addWidget(new QLabel(QStringLiteral("至")));
        line->addWidget(controls.end, 1);
        // controls.box stays null for a date range; valueOf tells a range apart by its check box.
        return range;
    }
    default: {
        auto *box = named(new QComboBox, criterion.control);
        box->setEditable(true);
        // Typed text becomes the current text but is never added to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(criterion.items);
        controls.box = box;
        if (criterion.kind == CriterionKind::Lookup) {
            const LookupSource *source = sourceOf(criterion.list).lookup;
            // A Lookup criterion's list must have a non-null lookup in referenceListSources.
            Q_ASSERT(source);
            box->setToolTip(lookupHint(criterion.list));
            // Silent: a quote or a miss leaves the text as typed.
            ui::onFocusLeave(box, [box, source] { ui::guarded([box, source] { LocateByPinyin(box, *source); }); });
        }
        break;
    }
    }
    // For every kind except the date range, the field is the box itself.
    return controls.box;
}

void CriteriaDialog::FormShow()
{
    Opt1->setChecked(true);
    const QDate today = QDate::currentDate();
    // ThirtyDaysBack starts thirty days before today; otherwise the range starts on the first day
    // of the current year.
    const QDate start = m_design.rangeStart == RangeStart::ThirtyDaysBack ? today.addDays(-30) : QDate(today.year(), 1, 1);
    for (const Controls &controls : m_controls) {
        if (controls.start) {
            controls.start->setDate(start);
            controls.end->setDate(today);
        } else if (auto *box = qobject_cast<QComboBox *>(controls.box)) {
            box->setCurrentIndex(-1); // no item chosen, fixed lists included
        }
    }
    // Runs after the reset; fillReferenceLists clears the choice again once it has added its
    // names.
    fillReferenceLists();
}

void CriteriaDialog::fillReferenceLists()
{
    // Each list is read once and shared by every box that uses it; a list that no criterion names
    // is skipped without a read.
    for (const ReferenceListSource &source : referenceListSources()) {
        QVector<QComboBox *> boxes;
        for (int i = 0; i < m_design.criteria.size(); ++i) {
            if (m_design.criteria[i].list == source.list)
                boxes.append(static_cast<QComboBox *>(m_controls[i].box));
        }
        if (boxes.isEmpty())
            continue;
        const QStringList names = readReferenceNames(DM->UniCon1, source.list);
        for (QComboBox *box : boxes) {
            box->addItems(names);
            box->setCurrentIndex(-1);
        }
    }
}

CriterionValue CriteriaDialog::valueOf(int index) const
{
    const Controls &controls = m_controls[index];
    CriterionValue value;
    // The dates are read even when the box is unticked; conditionPiece then ignores them.
    if (controls.check) {
        value.ticked = controls.check->isChecked();
        value.start = controls.start->date();
        value.end = controls.end->date();
    } else if (auto *edit = qobject_cast<QLineEdit *>(controls.box)) {
        value.text = edit->text();
    } else {
        // A non-editable box left at index -1 gives empty text, which adds no piece.
        value.text = static_cast<QComboBox *>(controls.box)->currentText();
    }
    return value;
}

QString CriteriaDialog::condition() const
{
    QVector<CriterionValue> values;
    for (int i = 0; i < m_controls.size(); ++i)
        values.append(valueOf(i));
    // Matching is fuzzy exactly when Opt1 is checked; Opt2 itself is never read.
    return buildCondition(m_design.criteria, values, Opt1->isChecked(), m_design.catchAllColumn);
}

void CriteriaDialog::SearchBtnClick()
{
    // Entries are checked before dates, and any failed check returns without searching.
    if (!ui::checkTextsIn(this))
        return;
    for (const Controls &controls : std::as_const(m_controls)) {
        // Only ticked ranges have their dates checked.
        if (controls.check && controls.check->isChecked() && !ui::checkDates({controls.start, controls.end}))
            return;
    }
    m_search(condition());
    // Comes after the search, so a search that throws never reaches it.
    accept();
}

} // namespace polan::stats
