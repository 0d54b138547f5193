#include "register/search_bar.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace polan {
namespace {
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QWidget *panel(const char *name, std::initializer_list<QWidget *> children)
{
    auto *p = named(new QWidget, name);
    auto *layout = new QHBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : children)
        layout->addWidget(child);
    return p;
}

QDateEdit *datePicker(const char *name)
{
    auto *edit = named(new QDateEdit(QDate::currentDate()), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}
} // namespace

SearchBar::SearchBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);

    Cmbfield = named(new QComboBox, "Cmbfield");
    Cmbfield->addItems({QString(), "合同编号", "合同名称", "合同分类", "收付类型", "合同金额", "货币类型", "结算方式",
                        "签订日期", "合同状态", "所属项目", "合同形式", "执行方式", "责任部门", "责任人", "业务员",
                        "合同标的", "开始日期", "结束日期", "合同甲方", "甲方负责人", "合同乙方", "乙方负责人",
                        "合同主要内容", "合同异常情况", "电子合同路径", "实物合同位置", "合同是否归档", "录入日期",
                        "录入人", "修改人", "修改日期", "备注"});
    Cmbfield->setMinimumContentsLength(8);

    Edtsearch = named(new QLineEdit, "Edtsearch");
    Pel_Edt = panel("Pel_Edt", {Edtsearch});
    Cmbtj = named(new QComboBox, "Cmbtj");
    Cmbtj->addItems({"=", ">", "<", ">=", "<="});
    Edttj_value = named(new QLineEdit(QStringLiteral("0")), "Edttj_value");
    Pel_Number = panel("Pel_Number", {Cmbtj, Edttj_value});
    DT_Date1 = datePicker("DT_Date1");
    DT_Date2 = datePicker("DT_Date2");
    Pel_Date = panel("Pel_Date", {DT_Date1, new QLabel(QStringLiteral("到")), DT_Date2});
    Cmbsfgd = named(new QComboBox, "Cmbsfgd");
    Cmbsfgd->addItems({"已归档", "未归档"});
    Pel_sfgd = panel("Pel_sfgd", {Cmbsfgd});

    criteria = new QStackedWidget;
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
    reset();
}

void SearchBar::reset()
{
    criteria->setCurrentWidget(Pel_Edt);
    Edtsearch->clear();
    Edtsearch->setToolTip(QString());
    Cmbfield->setCurrentIndex(0);
}

} // namespace polan
