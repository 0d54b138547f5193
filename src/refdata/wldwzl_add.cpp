/*
 * Edits one counterparty in sixteen boxes, each paired with a column of UniQuery7 in m_boxes.
 * Filling a form from the current row and saving both walk m_boxes in the same order, so adding a
 * field means one new box and one new pair. In Add mode the code button is shown and the form
 * clears after each save; in Edit mode the four navigation buttons move UniQuery7 and refill the
 * form, and a save closes it. Saving checks the code and name first, then passes every box's text
 * to saveCounterparty.
 */
#include "refdata/wldwzl_add.h"

#include "app/helpers.h"
#include "app/record_navigation.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "refdata/dwfl.h"
#include "refdata/pinyin.h"
#include "refdata/store/counterparties.h"
#include "refdata/store/counterparty_code.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace polan {
namespace {
const QString HintCaption = QStringLiteral("提示");

// Each box is either a QPlainTextEdit or a QLineEdit; any other widget would be wrongly cast here.
QString textOf(const QWidget *box)
{
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(box))
        return memo->toPlainText();
    return static_cast<const QLineEdit *>(box)->text();
}

// The same two-type rule as textOf applies here.
void setTextOf(QWidget *box, const QString &text)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->setPlainText(text);
    else
        static_cast<QLineEdit *>(box)->setText(text);
}

// Shows the reason and puts the cursor in the box at fault.
void refuse(QWidget *box, const QString &text)
{
    ui::messageBox(text, HintCaption, ui::Icon::Information);
    box->setFocus();
}
} // namespace

// Creates every widget before m_boxes is filled and before layOut and connectHandlers run, since
// both use the pointers.
Tfrmwldwzl_add::Tfrmwldwzl_add(Mode mode, QWidget *parent) : ui::Form(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmwldwzl_add"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("新增往来单位资料") : QStringLiteral("修改往来单位资料"));

    Edtdwbh = edit("Edtdwbh");
    BitBtn1 = new QToolButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn1->setToolTip(QStringLiteral("自动生成单位编号"));
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    // Only a new counterparty gets a proposed code.
    BitBtn1->setVisible(mode == Mode::Add);
    Edtdwfl = edit("Edtdwfl");
    // Read-only, so the category changes only through the picker button.
    Edtdwfl->setReadOnly(true);
    EdtdwflButton = new QToolButton(this);
    EdtdwflButton->setObjectName(QStringLiteral("EdtdwflButton"));
    EdtdwflButton->setText(QStringLiteral("…"));
    EdtdwflButton->setFocusPolicy(Qt::NoFocus);
    Edtdwmc = edit("Edtdwmc");
    Edtpyjm = edit("Edtpyjm");
    Edtlxr = edit("Edtlxr");
    Edtlxdh = edit("Edtlxdh");
    Edtlxcz = edit("Edtlxcz");
    Edtmobile = edit("Edtmobile");
    Edtlxdz = edit("Edtlxdz");
    Edtyzbm = edit("Edtyzbm");
    Edtdzyj = edit("Edtdzyj");
    Edtgsfr = edit("Edtgsfr");
    Edtkhyh = edit("Edtkhyh");
    Edtyhzh = edit("Edtyhzh");
    Edtsh = edit("Edtsh");
    Edtbz = new QPlainTextEdit(this);
    Edtbz->setObjectName(QStringLiteral("Edtbz"));
    // The remarks box takes Tab as a focus move, so it does not trap Tab inside it.
    Edtbz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edtbz->setTabChangesFocus(true);
    Edtbz->setFixedHeight(70);
    makeButtons();

    // Column names for reading and saving; Edtdwfl maps to "flmc", the category's name.
    m_boxes = {{Edtdwbh, "dwbh"}, {Edtdwmc, "dwmc"}, {Edtpyjm, "pyjm"}, {Edtdwfl, "flmc"},
               {Edtlxr, "lxr"},   {Edtlxdh, "lxdh"}, {Edtlxcz, "lxcz"}, {Edtmobile, "mobile"},
               {Edtlxdz, "lxdz"}, {Edtyzbm, "yzbm"}, {Edtkhyh, "khyh"}, {Edtyhzh, "yhzh"},
               {Edtsh, "sh"},     {Edtgsfr, "gsfr"}, {Edtdzyj, "dzyj"}, {Edtbz, "bz"}};
    layOut();
    connectHandlers();
}

// Save and exit; the record navigation, shown only while editing.
void Tfrmwldwzl_add::makeButtons()
{
    BtnSave = button(QStringLiteral("保存(&S)"), "BtnSave");
    BtnSave->setAutoDefault(true);
    BtnExit = button(QStringLiteral("退出(&X)"), "BtnExit");
    Btnfirst = button(QString(), "Btnfirst");
    Btnpre = button(QString(), "Btnpre");
    Btnnext = button(QString(), "Btnnext");
    Btnlast = button(QString(), "Btnlast");
    const struct
    {
        QPushButton *button;
        QStyle::StandardPixmap icon;
        const char *hint;
    } navigation[] = {{Btnfirst, QStyle::SP_MediaSkipBackward, "第一条"},
                      {Btnpre, QStyle::SP_MediaSeekBackward, "上一条"},
                      {Btnnext, QStyle::SP_MediaSeekForward, "下一条"},
                      {Btnlast, QStyle::SP_MediaSkipForward, "最后一条"}};
    for (const auto &n : navigation) {
        n.button->setIcon(style()->standardIcon(n.icon));
        n.button->setToolTip(QString::fromUtf8(n.hint));
        n.button->setVisible(m_mode == Mode::Edit);
    }
}

// Tab and Enter order, the buttons' handlers and the initials' proposal.
void Tfrmwldwzl_add::connectHandlers()
{
    // Tab order runs down the form's logical order, not the order in m_boxes.
    const QVector<QWidget *> tabOrder{Edtdwbh, Edtdwfl, Edtdwmc, Edtpyjm, Edtlxr,  Edtlxdh, Edtlxcz, Edtmobile,
                                      Edtlxdz, Edtyzbm, Edtdzyj, Edtgsfr, Edtkhyh, Edtyhzh, Edtsh,   Edtbz};
    // Starts at 1 so each box is chained after the one before it.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    setTabOrder(Edtbz, BtnSave);
    setTabOrder(BtnSave, BtnExit);
    // Enter moves through the same boxes as Tab, and Enter in the last box goes on to Save.
    ui::chainEnter(tabOrder, BtnSave, ui::LastEnter::FocusButton);

    auto run = [this](QAbstractButton *b, void (Tfrmwldwzl_add::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, ui::guardedSlot(this, handler));
    };
    run(BitBtn1, &Tfrmwldwzl_add::BitBtn1Click);
    run(EdtdwflButton, &Tfrmwldwzl_add::EdtdwflButtonClick);
    run(BtnSave, &Tfrmwldwzl_add::BtnSaveClick);
    run(BtnExit, &Tfrmwldwzl_add::BtnExitClick);
    // Each move of UniQuery7 made by the navigation buttons is followed by refilling the form from
    // the new row.
    connectRecordNavigation(
        this, {Btnfirst, Btnpre, Btnnext, Btnlast}, []() -> db::DataSet & { return DM->UniQuery7; },
        [this] { ShowCurrentRecord(); });
    connect(Edtdwmc, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { EdtdwmcChange(); }); });
    askBeforeDroppingInput();
}

// A QLineEdit owned by the form, with a common minimum width.
QLineEdit *Tfrmwldwzl_add::edit(const char *name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(170);
    return box;
}

QPushButton *Tfrmwldwzl_add::button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // Buttons start without auto-default so Enter does not press them; Save turns it back on
    // afterwards.
    b->setAutoDefault(false);
    return b;
}

void Tfrmwldwzl_add::layOut()
{
    // Label and box pairs go in columns 0–1 and 3–4, and column 2 is a spacer at least 16 pixels
    // wide.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(2, 16);
    // With a side widget, the box and that widget share the value cell, and the box takes the
    // extra width.
    auto place = [grid, this](int row, int column, const QString &label, QWidget *box, QWidget *beside = nullptr) {
        auto *caption = new QLabel(label, this);
        caption->setBuddy(box);
        grid->addWidget(caption, row, column);
        if (!beside) {
            grid->addWidget(box, row, column + 1);
            return;
        }
        auto *pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(box, 1);
        pair->addWidget(beside);
        grid->addLayout(pair, row, column + 1);
    };
    place(0, 0, QStringLiteral("单位编号"), Edtdwbh, BitBtn1);
    place(0, 3, QStringLiteral("单位分类"), Edtdwfl, EdtdwflButton);
    place(1, 0, QStringLiteral("单位名称"), Edtdwmc);
    place(1, 3, QStringLiteral("拼音简码"), Edtpyjm);
    place(2, 0, QStringLiteral("联 系 人"), Edtlxr);
    place(2, 3, QStringLiteral("联系电话"), Edtlxdh);
    place(3, 0, QStringLiteral("传    真"), Edtlxcz);
    place(3, 3, QStringLiteral("手    机"), Edtmobile);
    place(4, 0, QStringLiteral("联系地址"), Edtlxdz);
    place(4, 3, QStringLiteral("邮政编码"), Edtyzbm);
    place(5, 0, QStringLiteral("电子邮件"), Edtdzyj);
    place(5, 3, QStringLiteral("公司法人"), Edtgsfr);
    place(6, 0, QStringLiteral("开户银行"), Edtkhyh);
    place(6, 3, QStringLiteral("银行帐号"), Edtyhzh);
    place(7, 0, QStringLiteral("税    号"), Edtsh);
    auto *remarks = new QLabel(QStringLiteral("备　　注"), this);
    remarks->setBuddy(Edtbz);
    grid->addWidget(remarks, 8, 0, Qt::AlignTop);
    // The remarks span columns 1 to 4, the full width of both pairs.
    grid->addWidget(Edtbz, 8, 1, 1, 4);

    QHBoxLayout *buttons = recordButtonRow({Btnfirst, Btnpre, Btnnext, Btnlast}, BtnSave, BtnExit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog is sized to its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Guarded on the mode as well as hidden, so an Edit-mode form never draws a new code.
void Tfrmwldwzl_add::BitBtn1Click()
{
    if (m_mode != Mode::Add)
        return;
    NextDwbh();
    inputDrawn({Edtdwbh}); // a drawn code is the program's, not typed input
    Edtdwmc->setFocus();
}

// When no code is proposed, the box keeps whatever it held.
void Tfrmwldwzl_add::NextDwbh()
{
    if (const std::optional<QString> code = ProposedCounterpartyCode(DM->UniCon1))
        Edtdwbh->setText(*code);
}

// Without the category right the picker does not open. The picker's callback writes the chosen
// value into the read-only category box.
void Tfrmwldwzl_add::EdtdwflButtonClick()
{
    if (!HasRight(QStringLiteral("base_wldwfl")))
        return;
    Tfrmdwfl picker(Pick{[this](const PickResult &chosen) { Edtdwfl->setText(chosen.value); }}, this);
    ui::showModal(&picker);
}

// Each change of the name overwrites the initials, including any typed by hand.
void Tfrmwldwzl_add::EdtdwmcChange()
{
    // An emptied name leaves the last proposal.
    if (!trimmedEntry(Edtdwmc->text()).isEmpty())
        Edtpyjm->setText(GetPyWbCode(Edtdwmc->text()));
}

void Tfrmwldwzl_add::setCategory(const QString &category) { Edtdwfl->setText(category); }

// Loads every box from UniQuery7's current row, then marks the result as saved so loaded values
// are not treated as typed input.
void Tfrmwldwzl_add::ShowCurrentRecord()
{
    db::Query &list = DM->UniQuery7;
    for (const Box &b : m_boxes)
        setTextOf(b.box, list.field(b.column).asString());
    inputSaved();
}

// Checks run in a fixed order: the form's texts, an empty code, a quote in the code, then an empty
// name. The first failure focuses its box and stops.
void Tfrmwldwzl_add::BtnSaveClick()
{
    if (!ui::checkTextsIn(this))
        return;
    // Only the emptiness checks use trimmed text; the values saved are each box's raw text.
    const QString code = trimmedEntry(Edtdwbh->text());
    if (code.isEmpty()) {
        refuse(Edtdwbh, QStringLiteral("往来单位编号不能为空！"));
        return;
    }
    if (CountOccurrences(code, QStringLiteral("'")) > 0) {
        refuse(Edtdwbh, QStringLiteral("往来单位编号中不能出现引号！"));
        return;
    }
    if (trimmedEntry(Edtdwmc->text()).isEmpty()) {
        refuse(Edtdwmc, QStringLiteral("往来单位名称不能为空！"));
        return;
    }
    // Pairs are built in m_boxes order, for example ("dwbh", code) first and ("bz", remarks) last.
    CounterpartyValues values;
    for (const Box &b : m_boxes)
        values.append({b.column, textOf(b.box)});
    // A taken code leaves the form as typed and puts focus back on the code.
    if (saveCounterparty(DM->UniCon1, DM->UniQuery7, m_mode == Mode::Add, values) == CounterpartySave::CodeTaken) {
        ui::messageBox(QStringLiteral("该往来单位编号已存在！请重新输入。"), QStringLiteral("单位编号重复"),
                       ui::Icon::Information);
        Edtdwbh->setFocus();
        return;
    }
    inputSaved();
    // A change closes the form; an addition clears it for the next counterparty.
    if (m_mode == Mode::Edit) {
        ui::messageBox(QStringLiteral("往来单位资料修改成功！"), HintCaption, ui::Icon::Information);
        accept();
        return;
    }
    ui::messageBox(QStringLiteral("往来单位资料添加成功！"), HintCaption, ui::Icon::Information);
    // Clearing the name here sets Edtdwmc to empty, and EdtdwmcChange then leaves Edtpyjm alone;
    // Edtpyjm comes after the name in m_boxes, so the loop clears it too.
    for (const Box &b : m_boxes)
        setTextOf(b.box, QString());
    // Marks the cleared form as saved again, so the blank boxes are not treated as typed input.
    inputSaved();
    Edtdwbh->setFocus();
}

void Tfrmwldwzl_add::BtnExitClick() { close(); }

} // namespace polan
