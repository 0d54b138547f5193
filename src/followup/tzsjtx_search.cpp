/*
 * Builds the notice search dialog and turns its controls into a query of the notice list. The
 * constructor lays out the way (fuzzy or exact), the basis combo and three value controls that
 * share one row. FormShow resets them and refills the basis list from noticeSearchBases(), and a
 * change of basis shows only the control that basis takes. SearchBtnClick checks the entries,
 * passes search() to noticeSearchSql and reopens DM->UniQuery8 with that SQL before accepting.
 * Each row of the basis combo must match the same position in noticeSearchBases(), since
 * TiaoJianCmbChange and search() both index that list with the combo's row.
 */
#include "followup/tzsjtx_search.h"

#include "app/vmdata.h"
#include "followup/store/notices.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace polan {

using ui::named;

Tfrmtzsjtx_search::Tfrmtzsjtx_search(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmtzsjtx_search"));
    setWindowTitle(QStringLiteral("查找"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Opt1 = named(new QRadioButton(QStringLiteral("模糊查询")), "Opt1");
    Opt2 = named(new QRadioButton(QStringLiteral("精确查询")), "Opt2");
    TiaoJianCmb = named(new QComboBox, "TiaoJianCmb"); // only an item of its list
    SearchStrEdt = named(new QLineEdit, "SearchStrEdt");
    Cmbdjlx = named(new QComboBox, "Cmbdjlx");
    Cmbdjlx->setEditable(true);
    Cmbdjlx->setInsertPolicy(QComboBox::NoInsert);
    DTP1 = ui::datePicker("DTP1", QString());
    dateTo = named(new QLabel(QStringLiteral("至")), "dateTo");
    DTP2 = ui::datePicker("DTP2", QString());
    SearchBtn = named(new QPushButton(QStringLiteral("查询(&S)")), "SearchBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("取消(&C)")), "CancelBtn");
    // With auto-default off, Enter in a field does not press either button of the dialog by
    // itself.
    for (QPushButton *b : {SearchBtn, CancelBtn})
        b->setAutoDefault(false);

    auto *group = new QGroupBox(QStringLiteral("通知查询"));
    auto *grid = new QGridLayout(group);
    auto *ways = new QHBoxLayout;
    ways->addWidget(Opt1);
    ways->addWidget(Opt2);
    ways->addStretch();
    // The text box, the choice combo and the date range share one row; TiaoJianCmbChange keeps
    // only the one the basis needs visible.
    auto *values = new QHBoxLayout;
    values->addWidget(SearchStrEdt, 1);
    values->addWidget(Cmbdjlx, 1);
    values->addWidget(DTP1, 1);
    values->addWidget(dateTo);
    values->addWidget(DTP2, 1);
    grid->addWidget(new QLabel(QStringLiteral("查询方式")), 0, 0);
    grid->addLayout(ways, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("查询依据")), 1, 0);
    grid->addWidget(TiaoJianCmb, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("查询条件")), 2, 0);
    grid->addLayout(values, 2, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = ui::buttonRow({SearchBtn, CancelBtn});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setFixedSize(420, 200);

    connect(TiaoJianCmb, &QComboBox::currentIndexChanged, this, [this] { ui::guarded([this] { TiaoJianCmbChange(); }); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SearchBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *field : {static_cast<QWidget *>(SearchStrEdt), static_cast<QWidget *>(Cmbdjlx)})
        ui::enterMovesTo(field, [this] { return SearchBtn; });
}

void Tfrmtzsjtx_search::FormShow()
{
    Opt1->setChecked(true);
    DTP1->setDate(QDate::currentDate());
    DTP2->setDate(QDate::currentDate());
    for (QWidget *other : {static_cast<QWidget *>(DTP1), static_cast<QWidget *>(dateTo), static_cast<QWidget *>(DTP2),
                           static_cast<QWidget *>(Cmbdjlx)})
        other->hide();
    SearchStrEdt->show();
    // The blocker lasts to the end of FormShow, so clearing and refilling the combo never runs
    // TiaoJianCmbChange; the index of -1 then leaves no basis chosen, and the search button asks
    // for one.
    const QSignalBlocker quiet(TiaoJianCmb);
    TiaoJianCmb->clear();
    for (const NoticeSearchBasis &basis : noticeSearchBases())
        TiaoJianCmb->addItem(basis.caption);
    TiaoJianCmb->setCurrentIndex(-1);
}

void Tfrmtzsjtx_search::TiaoJianCmbChange()
{
    // An index of -1 means no basis is chosen, so the visible controls are left as they are.
    const int index = TiaoJianCmb->currentIndex();
    if (index < 0)
        return;
    // The combo's rows were filled from noticeSearchBases() in the same order, so the row picks
    // the matching basis.
    const NoticeSearchBasis &basis = noticeSearchBases().at(index);
    const bool dates = basis.value == NoticeValue::Dates;
    DTP1->setVisible(dates);
    dateTo->setVisible(dates);
    DTP2->setVisible(dates);
    // The two date boxes are named after the basis caption with a start mark and an end mark.
    DTP1->setFieldName(basis.caption + QStringLiteral("（起）"));
    DTP2->setFieldName(basis.caption + QStringLiteral("（止）"));
    SearchStrEdt->setVisible(basis.value == NoticeValue::Text);
    Cmbdjlx->setVisible(basis.value == NoticeValue::Choice);
    if (basis.value == NoticeValue::Choice) {
        // The choices are replaced every time a choice basis is picked, so choices of an earlier
        // basis never remain.
        Cmbdjlx->clear();
        Cmbdjlx->addItems(basis.choices);
    }
}

NoticeSearch Tfrmtzsjtx_search::search() const
{
    NoticeSearch search;
    // Only called after SearchBtnClick has made sure a basis is chosen, so the index is at least 0
    // for the lookup below.
    search.basis = TiaoJianCmb->currentIndex();
    search.fuzzy = Opt1->isChecked();
    const bool choice = noticeSearchBases().at(search.basis).value == NoticeValue::Choice;
    // The value comes from the choice combo for a choice basis and from the line edit otherwise;
    // both dates are always filled in, whatever the basis.
    search.value = trimmedEntry(choice ? Cmbdjlx->currentText() : SearchStrEdt->text());
    search.from = DTP1->storedText();
    search.to = DTP2->storedText();
    return search;
}

void Tfrmtzsjtx_search::SearchBtnClick()
{
    // The checks run in this order, and any that fails returns before the query is touched:
    // entered texts, then a chosen basis, then the dates.
    if (!ui::checkTextsIn(this))
        return;
    if (TiaoJianCmb->currentIndex() < 0) {
        ui::messageBox(QStringLiteral("请选择查询依据！"), QStringLiteral("提示"), ui::Icon::Information);
        TiaoJianCmb->setFocus();
        return;
    }
    if (!ui::checkDates({DTP1, DTP2}))
        return;
    {
        // The busy cursor lives only in this block, so it is restored before the dialog closes.
        ui::BusyCursor busy;
        db::Query &list = DM->UniQuery8;
        // The list query is closed, given the new SQL and reopened, so the notice list holds only
        // the matching notices.
        list.close();
        list.setSql(noticeSearchSql(search()));
        list.open();
    }
    // The dialog is accepted only after the query has been reopened.
    accept();
}

} // namespace polan
