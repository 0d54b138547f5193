/*
 * Collects up to ten search values, one per counterparty column, and rebuilds UniQuery7 from them
 * through counterpartyQuerySql. Fuzzy or exact matching is chosen with the two radio buttons. The
 * category box is filled anew on every show, and leaving it resolves typed initials through
 * LocateByPinyin. A search reopens the shared query, which the list window's grid shows, then
 * closes the dialog as accepted; Cancel leaves the query untouched.
 */
#include "refdata/wldwzl_search.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"
#include "refdata/locate_by_pinyin.h"
#include "refdata/store/counterparties.h"
#include "refdata/store/counterparty_query.h"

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
} // namespace

Tfrmwldwzl_search::Tfrmwldwzl_search(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmwldwzl_search"));
    setWindowTitle(QStringLiteral("往来单位资料查询"));
    // A fixed-size dialog with a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Edtdwbh = named(new QLineEdit, "Edtdwbh");
    Edtdwmc = named(new QLineEdit, "Edtdwmc");
    Edtpyjm = named(new QLineEdit, "Edtpyjm");
    Edtlxdh = named(new QLineEdit, "Edtlxdh");
    Edtkhyh = named(new QLineEdit, "Edtkhyh");
    Edtdwfl = named(new QComboBox, "Edtdwfl");
    Edtdwfl->setEditable(true);
    // Typed category text is used for the search but never added to the list.
    Edtdwfl->setInsertPolicy(QComboBox::NoInsert);
    Edtdwfl->setToolTip(QStringLiteral("输入分类名称的拼音简码，软件自动识别。"));
    Edtlxr = named(new QLineEdit, "Edtlxr");
    Edtlxdz = named(new QLineEdit, "Edtlxdz");
    Edtmobile = named(new QLineEdit, "Edtmobile");
    Edtyhzh = named(new QLineEdit, "Edtyhzh");
    Opt1 = named(new QRadioButton(QStringLiteral("模糊查询")), "Opt1");
    Opt2 = named(new QRadioButton(QStringLiteral("精确查询")), "Opt2");
    BtnSearch = named(new QPushButton(QStringLiteral("查询(&S)")), "BtnSearch");
    BtnCancel = named(new QPushButton(QStringLiteral("取消(&C)")), "BtnCancel");
    // Neither button presses on Enter by itself; BtnSearch becomes the dialog's default instead.
    for (QPushButton *b : {BtnSearch, BtnCancel})
        b->setAutoDefault(false);
    BtnSearch->setDefault(true); // Enter in any box queries

    // Two columns of five, in tab order down the left, then down the right.
    const std::pair<const char *, QWidget *> boxes[] = {
        {"单位编号", Edtdwbh},   {"单位名称", Edtdwmc}, {"拼音简码", Edtpyjm}, {"联系电话", Edtlxdh},
        {"开户银行", Edtkhyh},   {"单位分类", Edtdwfl}, {"联 系 人", Edtlxr},  {"联系地址", Edtlxdz},
        {"手    机", Edtmobile}, {"银行帐号", Edtyhzh},
    };
    auto *group = new QGroupBox;
    auto *grid = new QGridLayout(group);
    QWidget *previous = nullptr;
    // Places box i at row i % 5, in column pair (i / 5) * 2; for example, i = 6 (the contact
    // person) goes to row 1, with its label in column 2 and its box in column 3.
    for (int i = 0; i < 10; ++i) {
        auto *label = new QLabel(QString::fromUtf8(boxes[i].first));
        label->setBuddy(boxes[i].second);
        grid->addWidget(label, i % 5, (i / 5) * 2);
        grid->addWidget(boxes[i].second, i % 5, (i / 5) * 2 + 1);
        if (previous)
            setTabOrder(previous, boxes[i].second);
        previous = boxes[i].second;
    }
    // Only the box columns, 1 and 3, stretch.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("查询方式")));
    bottom->addWidget(Opt1);
    bottom->addWidget(Opt2);
    bottom->addStretch();
    bottom->addWidget(BtnSearch);
    bottom->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    setFixedSize(540, 260);

    connect(BtnSearch, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnSearchClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the category box runs the initials lookup, before any search can use its text.
    ui::onFocusLeave(Edtdwfl, [this] { ui::guarded([this] { EdtdwflExit(); }); });
}

// Each show starts fuzzy, reloads the category names from the database and leaves the category box
// blank.
void Tfrmwldwzl_search::FormShow()
{
    Opt1->setChecked(true);
    Edtdwfl->clear();
    Edtdwfl->addItems(counterpartyCategoryNames(DM->UniCon1));
    Edtdwfl->setCurrentIndex(-1);
    Edtdwbh->setFocus();
}

void Tfrmwldwzl_search::EdtdwflExit()
{
    // Silent on a quote: the text then stays as typed and is searched for as it is.
    LocateByPinyin(Edtdwfl, lookup::CounterpartyCategories);
}

void Tfrmwldwzl_search::BtnSearchClick()
{
    // The category is taken from the combo's current text, whether it was typed or picked from the
    // list.
    const QVector<CounterpartyCriterion> criteria{
        {QStringLiteral("dwbh"), Edtdwbh->text()},     {QStringLiteral("dwmc"), Edtdwmc->text()},
        {QStringLiteral("pyjm"), Edtpyjm->text()},     {QStringLiteral("lxdh"), Edtlxdh->text()},
        {QStringLiteral("khyh"), Edtkhyh->text()},     {QStringLiteral("flmc"), Edtdwfl->currentText()},
        {QStringLiteral("lxr"), Edtlxr->text()},       {QStringLiteral("lxdz"), Edtlxdz->text()},
        {QStringLiteral("mobile"), Edtmobile->text()}, {QStringLiteral("yhzh"), Edtyhzh->text()},
    };
    {
        // The busy cursor ends with this scope, before the dialog is accepted.
        ui::BusyCursor busy;
        db::Query &list = DM->UniQuery7;
        list.close();
        // Opt1 checked means a fuzzy query; otherwise the query is exact.
        list.setSql(counterpartyQuerySql(criteria, Opt1->isChecked()));
        list.open();
    }
    accept();
}

} // namespace polan
