#include "followup/tzsjtx_search.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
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
namespace {

using ui::named;

enum class ValueControl { Text, Choice, Dates };

struct SearchBasis
{
    QString caption;
    QString column;
    ValueControl control;
    bool alwaysExact; // the importance is one of a few words: never a part of one
    QStringList choices;
};

const QVector<SearchBasis> &searchBases()
{
    static const QVector<SearchBasis> bases{
        {QStringLiteral("通知编号"), QStringLiteral("tzbh"), ValueControl::Text, false, {}},
        {QStringLiteral("通知名称"), QStringLiteral("tzmc"), ValueControl::Text, false, {}},
        {QStringLiteral("通知内容"), QStringLiteral("tznr"), ValueControl::Text, false, {}},
        {QStringLiteral("通知人员"), QStringLiteral("tzry"), ValueControl::Text, false, {}},
        {QStringLiteral("重要程度"), QStringLiteral("zycd"), ValueControl::Choice, true,
         {QStringLiteral("不重要"), QStringLiteral("重要"), QStringLiteral("最重要"), QStringLiteral("非常重要")}},
        {QStringLiteral("通知类别"), QStringLiteral("tznb"), ValueControl::Choice, false,
         {QStringLiteral("会议通知"), QStringLiteral("劳动通知"), QStringLiteral("培训通知"), QStringLiteral("其它通知")}},
        {QStringLiteral("开始提醒时间"), QStringLiteral("kstx_date"), ValueControl::Dates, false, {}},
        {QStringLiteral("结束提醒时间"), QStringLiteral("jstx_date"), ValueControl::Dates, false, {}},
        {QStringLiteral("备注"), QStringLiteral("bz"), ValueControl::Text, false, {}},
        {QStringLiteral("录入日期"), QStringLiteral("lrrq"), ValueControl::Dates, false, {}},
        {QStringLiteral("录入人"), QStringLiteral("lrr"), ValueControl::Text, false, {}},
        {QStringLiteral("修改日期"), QStringLiteral("xgrq"), ValueControl::Dates, false, {}},
        {QStringLiteral("修改人"), QStringLiteral("xgr"), ValueControl::Text, false, {}},
    };
    return bases;
}

} // namespace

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
    dateTo = new QLabel(QStringLiteral("至"));
    DTP2 = ui::datePicker("DTP2", QString());
    SearchBtn = named(new QPushButton(QStringLiteral("查询(&S)")), "SearchBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("取消(&C)")), "CancelBtn");
    for (QPushButton *b : {SearchBtn, CancelBtn})
        b->setAutoDefault(false);

    auto *group = new QGroupBox(QStringLiteral("通知查询"));
    auto *grid = new QGridLayout(group);
    auto *ways = new QHBoxLayout;
    ways->addWidget(Opt1);
    ways->addWidget(Opt2);
    ways->addStretch();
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
    const QSignalBlocker quiet(TiaoJianCmb);
    TiaoJianCmb->clear();
    for (const SearchBasis &basis : searchBases())
        TiaoJianCmb->addItem(basis.caption);
    TiaoJianCmb->setCurrentIndex(-1);
}

void Tfrmtzsjtx_search::TiaoJianCmbChange()
{
    const int index = TiaoJianCmb->currentIndex();
    if (index < 0)
        return;
    const SearchBasis &basis = searchBases().at(index);
    const bool dates = basis.control == ValueControl::Dates;
    DTP1->setVisible(dates);
    dateTo->setVisible(dates);
    DTP2->setVisible(dates);
    DTP1->setFieldName(basis.caption + QStringLiteral("（起）"));
    DTP2->setFieldName(basis.caption + QStringLiteral("（止）"));
    SearchStrEdt->setVisible(basis.control == ValueControl::Text);
    Cmbdjlx->setVisible(basis.control == ValueControl::Choice);
    if (basis.control == ValueControl::Choice) {
        Cmbdjlx->clear();
        Cmbdjlx->addItems(basis.choices);
    }
}

QString Tfrmtzsjtx_search::condition() const
{
    const SearchBasis &basis = searchBases().at(TiaoJianCmb->currentIndex());
    if (basis.control == ValueControl::Dates)
        return basis.column + QStringLiteral(" between ") + db::quoted(DTP1->storedText())
               + QStringLiteral(" and ") + db::quoted(DTP2->storedText());
    const QString value = (basis.control == ValueControl::Choice ? Cmbdjlx->currentText() : SearchStrEdt->text()).trimmed();
    if (Opt1->isChecked() && !basis.alwaysExact)
        return db::containsCondition(basis.column, value);
    return basis.column + QStringLiteral("=") + db::quoted(value);
}

void Tfrmtzsjtx_search::SearchBtnClick()
{
    if (TiaoJianCmb->currentIndex() < 0) {
        ui::messageBox(QStringLiteral("请选择查询依据！"), QStringLiteral("提示"), ui::Icon::Information);
        TiaoJianCmb->setFocus();
        return;
    }
    if (!ui::checkDates({DTP1, DTP2}))
        return;
    {
        ui::BusyCursor busy;
        db::Query &list = DM->UniQuery8;
        list.close();
        list.setSql(QStringLiteral("select * from tongzhi where ") + condition() + QStringLiteral(" order by id desc"));
        list.open();
    }
    accept();
}

} // namespace polan
