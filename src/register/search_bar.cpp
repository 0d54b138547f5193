/*
 * Builds the search strip and turns what it holds into a reload of the contract register. Choosing
 * a field in Cmbfield shows one of four panels in the criteria stack (keyword, amount comparison,
 * date range or archived flag), picked by the field's kind. Focus-leave handlers complete the
 * keyword or check the amount as typed. The search button gathers the inputs through
 * currentCriteria and asks contractSearchStatement for SQL, then either reports the refusal or
 * reloads the register. Show-all and import are only passed on as signals for the window to
 * handle.
 */
#include "register/search_bar.h"

#include "app/amount_box.h"
#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/number_box.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/locate_by_pinyin.h"
#include "register/store/register_statements.h"
#include "stats/htzhsearch.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <functional>

namespace polan {
namespace {

using ui::named;
// Wraps the children in a margin-free horizontal row, so each criterion panel fills the same place
// in the stack without extra padding.
QWidget *panel(const char *name, std::initializer_list<QWidget *> children)
{
    auto *p = named(new QWidget, name);
    auto *layout = new QHBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : children)
        layout->addWidget(child);
    return p;
}

// Sees every event of a widget first and drops those it is told to.
class EventHook : public QObject
{
public:
    // Parented to the widget, so the hook is destroyed with it; the filter is installed here, so
    // constructing the hook is all a caller does.
    EventHook(QWidget *widget, std::function<bool(QEvent *)> drop) : QObject(widget), m_drop(std::move(drop))
    {
        widget->installEventFilter(this);
    }

protected:
    // Returning true swallows the event before the widget sees it; returning false lets it
    // through.
    bool eventFilter(QObject *, QEvent *event) override { return m_drop(event); }

private:
    std::function<bool(QEvent *)> m_drop;
};

// The keyword fields completed from initials on leaving the box, with the box's hint.
struct Completion
{
    const char *column;
    const LookupSource *source;
    const char *hint;
};

// Looked up by column name in completionOf; a keyword field not listed here gets no tooltip and no
// completion on leaving the box.
const Completion Completions[] = {
    {"htfl", &lookup::ContractCategories, "输入合同分类的首拼快速定位"},
    {"ssxm", &lookup::Projects, "输入所属项目的首拼快速定位"},
    {"zrbm", &lookup::Departments, "输入责任部门的首拼快速定位"},
    {"zrr", &lookup::ResponsiblePersons, "输入责任人的姓名首拼快速定位"},
    {"ywy", &lookup::Salespeople, "输入业务员的姓名首拼快速定位"},
    {"htjf", &lookup::Counterparties, "输入合同单位的首拼快速定位"},
    {"htyf", &lookup::Counterparties, "输入合同单位的首拼快速定位"},
};

// Linear scan comparing column names; a null field, as for the blank first combo entry, yields
// nullptr.
const Completion *completionOf(const SearchField *field)
{
    for (const Completion &completion : Completions)
        if (field && qstrcmp(field->column, completion.column) == 0)
            return &completion;
    return nullptr;
}

// The busy cursor lives for this scope, so it shows exactly while the register query is reloaded
// with the given statement.
void reloadContracts(const QString &sql)
{
    ui::BusyCursor busy;
    loadRegister(DM->UniQry1, sql);
}

// Calls the member handler through ui::guarded, so each handler reached from a signal here runs
// inside that wrapper.
void runGuarded(SearchBar *bar, void (SearchBar::*handler)())
{
    ui::guarded([bar, handler] { (bar->*handler)(); });
}
} // namespace

SearchBar::SearchBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);

    Cmbfield = named(new QComboBox, "Cmbfield");
    // The blank first entry stands for no field chosen: findSearchField finds nothing for it, so a
    // search from it is refused with NoField.
    Cmbfield->addItem(QString());
    Cmbfield->addItems(searchFieldCaptions());
    Cmbfield->setMinimumContentsLength(8);

    Edtsearch = named(new QLineEdit, "Edtsearch");
    Pel_Edt = panel("Pel_Edt", {Edtsearch});
    Cmbtj = named(new QComboBox, "Cmbtj");
    Cmbtj->addItems(amountComparisons());
    // Starts at 0, the same value Edttj_valueExit puts back when the box is left empty.
    Edttj_value = named(new QLineEdit(QStringLiteral("0")), "Edttj_value");
    Pel_Number = panel("Pel_Number", {Cmbtj, Edttj_value});
    DT_Date1 = ui::datePicker("DT_Date1", QString());
    DT_Date2 = ui::datePicker("DT_Date2", QString());
    Pel_Date = panel("Pel_Date", {DT_Date1, new QLabel(QStringLiteral("到")), DT_Date2});
    Cmbsfgd = named(new QComboBox, "Cmbsfgd");
    Cmbsfgd->addItems({"已归档", "未归档"});
    Pel_sfgd = panel("Pel_sfgd", {Cmbsfgd});

    criteria = named(new QStackedWidget, "criteria");
    // The order in the stack does not matter, because panels are always chosen by pointer with
    // setCurrentWidget.
    for (QWidget *w : {Pel_Edt, Pel_Number, Pel_Date, Pel_sfgd})
        criteria->addWidget(w);
    criteria->setMinimumWidth(260);

    BtnSearch = named(new QPushButton(QStringLiteral("查询(&F)")), "BtnSearch");
    Btnzuhe_search = named(new QPushButton(QStringLiteral("组合查询(&Z)")), "Btnzuhe_search");
    BtnAll = named(new QPushButton(QStringLiteral("显示全部(&A)")), "BtnAll");
    BtnHt_In_Excel = named(new QPushButton(QStringLiteral("Excel导入(&I)")), "BtnHt_In_Excel");
    BtnHt_In_Excel->setToolTip(QStringLiteral("从外部Excel文件中导入合同数据"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(new QLabel(QStringLiteral("搜索字段")));
    layout->addWidget(Cmbfield);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("关键字")));
    layout->addWidget(criteria);
    layout->addWidget(BtnSearch);
    layout->addWidget(Btnzuhe_search);
    layout->addWidget(BtnAll);
    layout->addStretch();
    layout->addWidget(BtnHt_In_Excel);
    // reset runs before connectHandlers, so setting up the first panel and the blank field
    // triggers no handler.
    reset();
    connectHandlers();
}

void SearchBar::connectHandlers()
{
    connect(BtnAll, &QPushButton::clicked, this, &SearchBar::showAllClicked);
    connect(BtnHt_In_Excel, &QPushButton::clicked, this, &SearchBar::importClicked);
    connect(Btnzuhe_search, &QPushButton::clicked, this, [this] { runGuarded(this, &SearchBar::Btnzuhe_searchClick); });
    // Any change of the chosen field, by mouse or keyboard, picks the panel again and moves focus.
    connect(Cmbfield, &QComboBox::currentIndexChanged, this, [this] { runGuarded(this, &SearchBar::CmbfieldChange); });
    connect(BtnSearch, &QPushButton::clicked, this, [this] { runGuarded(this, &SearchBar::BtnSearchClick); });

    // Enter searches for the keyword as typed; leaving the box completes it.
    ui::chainEnter({Edtsearch}, BtnSearch, ui::LastEnter::PressButton);
    ui::onFocusLeave(Edtsearch, [this] { runGuarded(this, &SearchBar::EdtsearchExit); });
    // On a mouse release the whole keyword is selected, queued so it happens after the line edit
    // has handled the release itself; the hook never drops an event.
    new EventHook(Edtsearch, [this](QEvent *event) {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(Edtsearch, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    });

    ui::chainEnter({Edttj_value}, BtnSearch, ui::LastEnter::PressButton);
    ui::takeNumbers(Edttj_value, NumberKind::Amount);
    // Leaving the amount box refills an empty value with 0 or reports an amount that cannot be
    // used.
    ui::onFocusLeave(Edttj_value, [this] { runGuarded(this, &SearchBar::Edttj_valueExit); });

    // Enter moves from the start date to the end date, and from the end date presses search.
    ui::chainEnter({DT_Date1, DT_Date2}, BtnSearch, ui::LastEnter::PressButton);
}

void SearchBar::reset()
{
    // Not a choice of field: the focus stays where it is.
    const QSignalBlocker quiet(Cmbfield);
    criteria->setCurrentWidget(Pel_Edt);
    Edtsearch->clear();
    Edtsearch->setToolTip(QString());
    // Under the blocker this does not call CmbfieldChange, so the panel and tooltip are reset by
    // hand above it.
    Cmbfield->setCurrentIndex(0);
}

void SearchBar::CmbfieldChange()
{
    const SearchField *field = findSearchField(Cmbfield->currentText());
    // No field (the blank entry) is handled as a keyword field: the keyword panel is shown with no
    // tooltip.
    switch (field ? field->kind : SearchKind::Keyword) {
    case SearchKind::Amount:
        criteria->setCurrentWidget(Pel_Number);
        Edttj_value->setFocus();
        break;
    case SearchKind::DateRange: {
        // Defaults to the last 30 days: the start is today minus 30 days and the end is today.
        const QDate today = QDate::currentDate();
        DT_Date1->setDate(today.addDays(-30));
        DT_Date2->setDate(today);
        // Each date box is named after the chosen field with a start or end suffix, e.g. 签订日期（起）
        // and 签订日期（止）.
        DT_Date1->setFieldName(Cmbfield->currentText() + QStringLiteral("（起）"));
        DT_Date2->setFieldName(Cmbfield->currentText() + QStringLiteral("（止）"));
        criteria->setCurrentWidget(Pel_Date);
        DT_Date1->setFocus();
        break;
    }
    case SearchKind::Archived:
        // Index 0 is 已归档, so a fresh choice searches archived contracts; focus goes straight to
        // the search button because there is nothing to type.
        Cmbsfgd->setCurrentIndex(0);
        criteria->setCurrentWidget(Pel_sfgd);
        BtnSearch->setFocus();
        break;
    case SearchKind::Keyword: {
        const Completion *completion = completionOf(field);
        Edtsearch->setToolTip(completion ? QString::fromUtf8(completion->hint) : QString());
        criteria->setCurrentWidget(Pel_Edt);
        Edtsearch->setFocus();
        break;
    }
    }
}

void SearchBar::EdtsearchExit()
{
    // Only fields listed in Completions are completed; LocateByPinyin works on the box's text
    // against that field's lookup source.
    if (const Completion *completion = completionOf(findSearchField(Cmbfield->currentText())))
        LocateByPinyin(Edtsearch, *completion->source);
}

void SearchBar::Edttj_valueExit()
{
    // An empty normalized text becomes 0 rather than an error; only a non-empty text that fails
    // isCurrencyNumber is refused, and the box keeps what was typed.
    const QString text = normalizedNumber(Edttj_value->text());
    if (text.isEmpty())
        Edttj_value->setText(QStringLiteral("0"));
    else if (!isCurrencyNumber(text))
        refuse(SearchRefusal::NotAnAmount);
}

SearchCriteria SearchBar::currentCriteria() const
{
    // Every panel's value is taken, whichever panel is shown; contractSearchStatement uses only
    // those the field's kind needs. archived is true when 已归档 (index 0) is chosen.
    return {Cmbfield->currentText(), Edtsearch->text(), Cmbtj->currentText(),        ui::numberIn(Edttj_value),
            DT_Date1->date(),        DT_Date2->date(),  Cmbsfgd->currentIndex() == 0};
}

void SearchBar::BtnSearchClick()
{
    // Both general checks run before the statement is built, and either one failing stops the
    // search.
    if (!ui::checkTextsIn(this))
        return;
    if (!ui::checkDates({DT_Date1, DT_Date2}))
        return;
    const SearchStatement statement = contractSearchStatement(currentCriteria());
    if (statement.refusal != SearchRefusal::None) {
        refuse(statement.refusal);
        return;
    }
    // Replaces whatever the list showed (a category or a combined search).
    reloadContracts(statement.sql);
}

void SearchBar::Btnzuhe_searchClick()
{
    // The dialog gets reloadContracts as its callback, so a combined search reloads the register
    // the same way a plain search does.
    stats::Tfrmhtzhsearch dialog(&reloadContracts, this);
    ui::showModal(&dialog);
}

void SearchBar::refuse(SearchRefusal refusal)
{
    QString text;
    ui::Icon icon = ui::Icon::Information;
    QWidget *focus = nullptr;
    switch (refusal) {
    case SearchRefusal::None:
        // No refusal means no message and no change of focus.
        return;
    case SearchRefusal::NoField:
        text = QStringLiteral("请选择搜索字段！");
        focus = Cmbfield;
        break;
    case SearchRefusal::QuoteInKeyword:
        text = QStringLiteral("输入的查询条件中不能带有引号！");
        icon = ui::Icon::Warning;
        focus = Edtsearch;
        break;
    case SearchRefusal::NotAnAmount:
        text = notAnAmountMessage(Edttj_value);
        icon = ui::Icon::Error;
        focus = Edttj_value;
        break;
    }
    // Each refusal other than None sets a focus widget, so once the message closes the user lands
    // on the input that caused it.
    ui::messageBox(text, QStringLiteral("提示"), icon);
    focus->setFocus();
}

} // namespace polan
