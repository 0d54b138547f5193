/*
 * Dialog that adds, copies, modifies or views one contract of UniQry1. The constructor places
 * three field groups in a scroll area above the buttons, connects handlers through guarded slots,
 * and builds the Enter-key chain; it needs the widgets to exist first. FormShow loads the custom
 * captions, the auto-number switch and the drop-down values, then sets the defaults for the mode
 * or shows the current record. ShowCurrentRecord copies UniQry1's current row into the fields; the
 * navigation buttons move the query and run it again. On close in add mode the auto-number switch
 * is kept as a setting.
 */
#include "register/htgl_add.h"

#include "app/amount_box.h"
#include "app/helpers.h"
#include "app/record_navigation.h"
#include "app/settings.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/shell/desktop.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/form_grid.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"
#include "refdata/locate_by_pinyin.h"
#include "register/store/custom_captions.h"
#include "register/store/reference_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace polan {
namespace {

using ui::named;

// The combo is editable with NoInsert: the user can type a value that is not in the list, and
// Enter does not add it to the items.
QComboBox *dropDown(const char *name)
{
    auto *combo = named(new QComboBox, QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// NoFocus keeps these buttons out of Tab order and out of the Enter chain; they are reached only
// by mouse.
QPushButton *pickerButton(const char *name)
{
    auto *button = named(new QPushButton(QStringLiteral("…")), QString::fromLatin1(name));
    button->setFixedWidth(28);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Zero margins keep a field with a button lined up with plain fields in the grid; the field takes
// all the extra width.
QWidget *withButton(QWidget *field, QWidget *button)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
}

} // namespace

Tfrmhtgl_add::Tfrmhtgl_add(QWidget *parent, ContractEditorMode mode) : ui::Form(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmhtgl_add"));
    setWindowTitle(QStringLiteral("新增合同信息"));
    // Only title and close hints are set, so the window has no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    connectHandlers();
    buildEnterChain();
}

void Tfrmhtgl_add::buildLayout()
{
    // On a screen too small for every field (at a large scale) the fields scroll, and the
    // buttons below them stay in sight.
    auto *fields = new QWidget;
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(buildContractGroup());
    fieldsLayout->addWidget(buildTextPages());
    fieldsLayout->addWidget(buildPartiesGroup());
    auto *scroll = named(new QScrollArea, QStringLiteral("ScrollFields"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own between the fields and the buttons
    scroll->setWidgetResizable(true);
    scroll->setWidget(fields);
    // Whichever way the focus comes (Tab, Enter's chain, a refusal), its field is shown.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        // Only focus inside the scrolled fields scrolls; the buttons and other windows are left
        // alone. The connection goes when the scroll area is destroyed.
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    QHBoxLayout *buttons = buildButtons();
    layout->addLayout(buttons);
    // As tall as every field needs where the screen has room; the screen fit makes it
    // smaller where it has not, and the fields scroll.
    const QMargins margins = layout->contentsMargins();
    // Example: a fields hint of 700, spacing 6, buttons 30 and margins of 9 and 9 make 754, so the
    // window is 900 by 754; below 660 it stays 660.
    const int needed = fields->minimumSizeHint().height() + layout->spacing() + buttons->sizeHint().height()
                       + margins.top() + margins.bottom();
    resize(900, std::max(660, needed));
}

// Number, name, kinds, amount, responsibility and dates.
QGroupBox *Tfrmhtgl_add::buildContractGroup()
{
    auto *group1 = named(new QGroupBox, QStringLiteral("GroupBox1"));
    ui::FormGrid top(3, group1);
    Edthtbh = named(new QLineEdit, QStringLiteral("Edthtbh"));
    Chkautoid = named(new QCheckBox(QStringLiteral("自动")), QStringLiteral("Chkautoid"));
    top.add(QStringLiteral("合同编号："), withButton(Edthtbh, Chkautoid), true);
    Edthtmc = named(new QLineEdit, QStringLiteral("Edthtmc"));
    top.add(QStringLiteral("合同名称："), Edthtmc, true, 2);
    Edthtfl = named(new ui::ButtonEdit, QStringLiteral("Edthtfl"));
    // No typing here; the text comes from the button handler or from ShowCurrentRecord.
    Edthtfl->setReadOnly(true);
    top.add(QStringLiteral("合同分类："), Edthtfl);
    Edtssxm = named(new ui::ButtonEdit, QStringLiteral("Edtssxm"));
    Edtssxm->setReadOnly(true);
    top.add(QStringLiteral("所属项目："), Edtssxm);
    Cmbhtxs = dropDown("Cmbhtxs");
    Btnhtxs_set = pickerButton("Btnhtxs_set");
    top.add(QStringLiteral("合同形式："), withButton(Cmbhtxs, Btnhtxs_set));
    Cmbzxfs = dropDown("Cmbzxfs");
    Btnzxfs_set = pickerButton("Btnzxfs_set");
    top.add(QStringLiteral("执行方式："), withButton(Cmbzxfs, Btnzxfs_set));
    Cmbsflx = dropDown("Cmbsflx");
    Cmbsflx->addItems({QStringLiteral("收款"), QStringLiteral("付款")});
    // No index is selected, so receipt or payment starts blank rather than defaulting to the first
    // item.
    Cmbsflx->setCurrentIndex(-1);
    top.add(QStringLiteral("收付类型："), Cmbsflx, true);
    Edthtje = named(new QLineEdit, QStringLiteral("Edthtje"));
    top.add(QStringLiteral("合同金额："), Edthtje);
    Cmbjsfs = dropDown("Cmbjsfs");
    Btnjsfs_set = pickerButton("Btnjsfs_set");
    top.add(QStringLiteral("结算方式："), withButton(Cmbjsfs, Btnjsfs_set));
    Cmbmoneytype = dropDown("Cmbmoneytype");
    Btnmoneytype_set = pickerButton("Btnmoneytype_set");
    top.add(QStringLiteral("货币类型："), withButton(Cmbmoneytype, Btnmoneytype_set));
    Cmbzrbm = dropDown("Cmbzrbm");
    Cmbzrbm->setToolTip(QStringLiteral("输入责任部门的首拼快速定位"));
    Btnzrbm_set = pickerButton("Btnzrbm_set");
    top.add(QStringLiteral("责任部门："), withButton(Cmbzrbm, Btnzrbm_set));
    Cmbzrr = dropDown("Cmbzrr");
    Cmbzrr->setToolTip(QStringLiteral("输入责任人的首拼快速定位"));
    Btnfzr_set = pickerButton("Btnfzr_set");
    top.add(QStringLiteral("责 任 人："), withButton(Cmbzrr, Btnfzr_set));
    Edthtbd = named(new QLineEdit, QStringLiteral("Edthtbd"));
    top.add(QStringLiteral("合同标的："), Edthtbd);
    DTqdrq = named(new ui::DateBox, QStringLiteral("DTqdrq"));
    DTqdrq->setFieldName(QStringLiteral("签订日期"));
    top.add(QStringLiteral("签订日期："), DTqdrq);
    DTStartDate = named(new ui::DateBox, QStringLiteral("DTStartDate"));
    DTStartDate->setFieldName(QStringLiteral("开始日期"));
    top.add(QStringLiteral("开始日期："), DTStartDate);
    DTEndDate = named(new ui::DateBox, QStringLiteral("DTEndDate"));
    DTEndDate->setFieldName(QStringLiteral("结束日期"));
    top.add(QStringLiteral("结束日期："), DTEndDate);
    // Columns 1, 3 and 5 stretch; columns 0, 2 and 4 get no extra width.
    for (int c = 1; c < 6; c += 2)
        top.layout()->setColumnStretch(c, 1);
    return group1;
}

// Main content, irregularities and the six custom fields.
QTabWidget *Tfrmhtgl_add::buildTextPages()
{
    PageControl2 = named(new QTabWidget, QStringLiteral("PageControl2"));
    MeoZynr = named(new QPlainTextEdit, QStringLiteral("MeoZynr"));
    MeoYcqk = named(new QPlainTextEdit, QStringLiteral("MeoYcqk"));
    for (QPlainTextEdit *memo : {MeoZynr, MeoYcqk})
        memo->setTabChangesFocus(true); // as in every memo: Tab moves on, Enter breaks the line
    PageControl2->addTab(MeoZynr, QStringLiteral("合同主要内容"));
    PageControl2->addTab(MeoYcqk, QStringLiteral("合同异常情况"));
    auto *custom = new QWidget;
    auto *customGrid = new QGridLayout(custom);
    // Two rows of three pairs: i = 4 gives row 1, label in column 2 and edit in column 3.
    for (int i = 0; i < 6; ++i) {
        lblzdy[i] = named(new QLabel(QStringLiteral("自定义%1：").arg(i + 1)), QStringLiteral("lblzdy%1").arg(i + 1));
        lblzdy[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Edtzdy[i] = named(new QLineEdit, QStringLiteral("Edtzdy%1").arg(i + 1));
        customGrid->addWidget(lblzdy[i], i / 3, (i % 3) * 2);
        customGrid->addWidget(Edtzdy[i], i / 3, (i % 3) * 2 + 1);
    }
    BtnEditzdy = named(new QPushButton(QStringLiteral("修改自定义信息")), QStringLiteral("BtnEditzdy"));
    BtnEditzdy->setAutoDefault(false);
    // The button sits in row 2, column 5, below the six pairs and right-aligned.
    customGrid->addWidget(BtnEditzdy, 2, 5, Qt::AlignRight);
    PageControl2->addTab(custom, QStringLiteral("自定义信息"));
    PageControl2->setMinimumHeight(130);
    return PageControl2;
}

// Parties, status, files, archive, salesperson, remark, who entered and changed it.
QGroupBox *Tfrmhtgl_add::buildPartiesGroup()
{
    auto *group2 = named(new QGroupBox, QStringLiteral("GroupBox2"));
    ui::FormGrid bottom(3, group2);
    Edthtjf = named(new ui::ButtonEdit, QStringLiteral("Edthtjf"));
    Edthtjf->setToolTip(QStringLiteral("输入单位名称的首拼快速定位"));
    bottom.add(QStringLiteral("合同甲方："), Edthtjf, true, 2);
    Edthtjffzr = named(new QLineEdit, QStringLiteral("Edthtjffzr"));
    bottom.add(QStringLiteral("甲方负责人："), Edthtjffzr);
    Edthtyf = named(new ui::ButtonEdit, QStringLiteral("Edthtyf"));
    Edthtyf->setToolTip(QStringLiteral("输入单位名称的首拼快速定位"));
    bottom.add(QStringLiteral("合同乙方："), Edthtyf, true, 2);
    Edthtyffzr = named(new QLineEdit, QStringLiteral("Edthtyffzr"));
    bottom.add(QStringLiteral("乙方负责人："), Edthtyffzr);
    Cmbhtzt = dropDown("Cmbhtzt");
    bottom.add(QStringLiteral("合同状态："), Cmbhtzt, true);
    Edtdzht = named(new QLineEdit, QStringLiteral("Edtdzht"));
    Btnaddfile = pickerButton("Btnaddfile");
    Btnaddfile->setText(QStringLiteral("+"));
    Btnaddfile->setToolTip(QStringLiteral("添加文件"));
    Btnviewfile = pickerButton("Btnviewfile");
    Btnviewfile->setText(QStringLiteral("看"));
    Btnviewfile->setToolTip(QStringLiteral("查看文件"));
    auto *file = withButton(Edtdzht, Btnaddfile);
    file->layout()->addWidget(Btnviewfile);
    bottom.add(QStringLiteral("电子合同文件："), file, false, 2);
    Chkhtgd = named(new QCheckBox(QStringLiteral("合同已归档")), QStringLiteral("Chkhtgd"));
    bottom.add(QStringLiteral("合同归档："), Chkhtgd);
    Edtswht = named(new QLineEdit, QStringLiteral("Edtswht"));
    bottom.add(QStringLiteral("实物合同位置："), Edtswht);
    Cmbywy = dropDown("Cmbywy");
    Cmbywy->setToolTip(QStringLiteral("输入业务员的首拼快速定位"));
    Btnywy_set = pickerButton("Btnywy_set");
    bottom.add(QStringLiteral("业 务 员："), withButton(Cmbywy, Btnywy_set));
    Edtbz = named(new QLineEdit, QStringLiteral("Edtbz"));
    bottom.add(QStringLiteral("备    注："), Edtbz, false, 3);
    Edtlrr = named(new QLineEdit, QStringLiteral("Edtlrr"));
    Edtlrr->setReadOnly(true);
    bottom.add(QStringLiteral("录 入 人："), Edtlrr);
    DTlrrq = ui::datePicker("DTlrrq", QStringLiteral("录入日期"));
    bottom.add(QStringLiteral("录入日期："), DTlrrq);
    Edtxgr = named(new QLineEdit, QStringLiteral("Edtxgr"));
    Edtxgr->setReadOnly(true);
    bottom.add(QStringLiteral("修 改 人："), Edtxgr);
    DTxgrq = ui::datePicker("DTxgrq", QStringLiteral("修改日期"));
    bottom.add(QStringLiteral("修改日期："), DTxgrq);
    for (int c = 1; c < 6; c += 2)
        bottom.layout()->setColumnStretch(c, 1);
    return group2;
}

QHBoxLayout *Tfrmhtgl_add::buildButtons()
{
    auto button = [](const QString &caption, const char *name) {
        auto *b = named(new QPushButton(caption), QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    // Pointers to the four navigation buttons are kept so that FormShow can hide them in add mode.
    const RecordNavigationButtons navigation = makeRecordNavigationButtons();
    Btnfirst = navigation.first;
    Btnpre = navigation.prior;
    Btnnext = navigation.next;
    Btnlast = navigation.last;
    BtnSave = button(QStringLiteral("保存(&S)"), "BtnSave");
    BtnExit = button(QStringLiteral("退出(&X)"), "BtnExit");
    return recordButtonRow(navigation, BtnSave, BtnExit);
}

void Tfrmhtgl_add::connectHandlers()
{
    auto on = [this](QPushButton *button, void (Tfrmhtgl_add::*handler)()) {
        connect(button, &QPushButton::clicked, this, ui::guardedSlot(this, handler));
    };
    on(BtnSave, &Tfrmhtgl_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
    on(Btnaddfile, &Tfrmhtgl_add::BtnaddfileClick);
    on(Btnviewfile, &Tfrmhtgl_add::BtnviewfileClick);
    // Each navigation button moves UniQry1 and then shows the new current row.
    connectRecordNavigation(
        this, {Btnfirst, Btnpre, Btnnext, Btnlast}, []() -> db::DataSet & { return DM->UniQry1; },
        [this] { ShowCurrentRecord(); });
    on(Btnhtxs_set, &Tfrmhtgl_add::Btnhtxs_setClick);
    on(Btnzxfs_set, &Tfrmhtgl_add::Btnzxfs_setClick);
    on(Btnjsfs_set, &Tfrmhtgl_add::Btnjsfs_setClick);
    on(Btnmoneytype_set, &Tfrmhtgl_add::Btnmoneytype_setClick);
    on(Btnzrbm_set, &Tfrmhtgl_add::Btnzrbm_setClick);
    on(Btnfzr_set, &Tfrmhtgl_add::Btnfzr_setClick);
    on(Btnywy_set, &Tfrmhtgl_add::Btnywy_setClick);
    on(BtnEditzdy, &Tfrmhtgl_add::BtnzdyzdsetClick);
    auto onPick = [this](ui::ButtonEdit *edit, void (Tfrmhtgl_add::*handler)()) {
        connect(edit, &ui::ButtonEdit::buttonClicked, this, ui::guardedSlot(this, handler));
    };
    onPick(Edthtfl, &Tfrmhtgl_add::EdthtflButtonClick);
    onPick(Edtssxm, &Tfrmhtgl_add::EdtssxmButtonClick);
    onPick(Edthtjf, &Tfrmhtgl_add::EdthtjfButtonClick);
    onPick(Edthtyf, &Tfrmhtgl_add::EdthtyfButtonClick);
    // toggled fires on setChecked in code as well as on clicks, but only when the state changes;
    // FormShow relies on this.
    connect(Chkautoid, &QCheckBox::toggled, this, [this] { ui::guarded([this] { ChkautoidClick(); }); });

    auto onLeave = [this](QWidget *box, void (Tfrmhtgl_add::*handler)()) {
        // These handlers run when focus leaves the box, whatever way it goes.
        ui::onFocusLeave(box, ui::guardedSlot(this, handler));
    };
    onLeave(Edthtje, &Tfrmhtgl_add::EdthtjeExit);
    onLeave(Cmbzrbm, &Tfrmhtgl_add::CmbzrbmExit);
    onLeave(Cmbzrr, &Tfrmhtgl_add::CmbzrrExit);
    onLeave(Cmbywy, &Tfrmhtgl_add::CmbywyExit);
    onLeave(Edthtjf, &Tfrmhtgl_add::EdthtjfExit);
    onLeave(Edthtyf, &Tfrmhtgl_add::EdthtyfExit);
    makeAmountBox(Edthtje);
}

void Tfrmhtgl_add::buildEnterChain()
{
    // Cmbsflx ends this chain and starts the next one, so Enter on it goes to the amount; the set
    // buttons never get a stop.
    const QVector<QWidget *> chain{Edthtbh, Edthtmc, Edthtfl, Edtssxm, Cmbhtxs, Cmbzxfs, Cmbsflx};
    for (int i = 0; i + 1 < chain.size(); ++i)
        ui::enterMovesTo(chain[i], [next = chain[i + 1]] { return next; });
    const QVector<QWidget *> middle{Cmbsflx, Edthtje, Cmbjsfs, Cmbmoneytype, Cmbzrbm,
                                    Cmbzrr,  Edthtbd, DTqdrq,  DTStartDate,  DTEndDate};
    for (int i = 0; i + 1 < middle.size(); ++i)
        ui::enterMovesTo(middle[i], [next = middle[i + 1]] { return next; });
    // The end date leads into the first memo. The memos have no entry in the chain, because Enter
    // breaks the line there.
    ui::enterMovesTo(DTEndDate, [this] {
        PageControl2->setCurrentIndex(0);
        return MeoZynr;
    });
    // The custom fields chain in order, and the last one leads back to party A below the pages.
    for (int i = 0; i < 5; ++i)
        ui::enterMovesTo(Edtzdy[i], [next = Edtzdy[i + 1]] { return next; });
    ui::enterMovesTo(Edtzdy[5], [this] { return Edthtjf; });
    const QVector<QWidget *> lower{Edthtjf, Edthtjffzr, Edthtyf, Edthtyffzr, Cmbhtzt, Edtdzht,
                                   Chkhtgd, Edtswht,    Cmbywy,  Edtbz,      Edtlrr,  DTlrrq};
    for (int i = 0; i + 1 < lower.size(); ++i)
        ui::enterMovesTo(lower[i], [next = lower[i + 1]] { return next; });
    // When Save is disabled, as in view mode, no target is returned.
    auto saveIfEnabled = [this]() -> QWidget * { return BtnSave->isEnabled() ? BtnSave : nullptr; };
    // In add mode the change person and change date are disabled, so Enter on the entry date goes
    // straight to Save.
    ui::enterMovesTo(DTlrrq, [this, saveIfEnabled] { return Edtxgr->isEnabled() ? Edtxgr : saveIfEnabled(); });
    ui::enterMovesTo(Edtxgr, [this, saveIfEnabled] { return DTxgrq->isEnabled() ? DTxgrq : saveIfEnabled(); });
    ui::enterMovesTo(DTxgrq, saveIfEnabled);
}

void Tfrmhtgl_add::FormShow()
{
    PageControl2->setCurrentIndex(0);
    LoadZdyLabels();
    // ChkautoidClick runs only if this changes the box's state.
    Chkautoid->setChecked(readSettingFlag(QStringLiteral("HTID_Add"))); // runs ChkautoidClick on a change
    // The drop-downs are filled after the switch, and each keeps the text it already held, such as
    // copied values.
    fillDropDowns();
    // Navigating only makes sense for an existing record, so the buttons show only outside add
    // mode.
    const bool navigation = !addMode();
    for (QPushButton *b : {Btnfirst, Btnpre, Btnnext, Btnlast})
        b->setVisible(navigation);
    switch (m_mode) {
    case ContractEditorMode::New:
        setWindowTitle(QStringLiteral("新增合同信息"));
        DTlrrq->setDate(QDate::currentDate());
        DTqdrq->setDate(QDate::currentDate());
        Edtlrr->setText(CurrentOperator);
        Edthtje->setText(QStringLiteral("0"));
        // The first status is preselected when the list has any; otherwise the status stays blank.
        Cmbhtzt->setCurrentIndex(Cmbhtzt->count() > 0 ? 0 : -1);
        break;
    // Copy mode leaves the fields as they were before showing, whether they came from
    // startAsCopyOfCurrent or not.
    case ContractEditorMode::Copy:
        setWindowTitle(QStringLiteral("复制--新增合同信息"));
        break;
    case ContractEditorMode::Modify:
    case ContractEditorMode::View:
        setWindowTitle(QStringLiteral("修改合同信息"));
        // The change date is enabled here, and ShowCurrentRecord disables it again when the record
        // has no readable change.
        DTxgrq->setEnabled(true);
        // Auto-numbering is forced off, so the stored number is not replaced; outside add mode
        // ChkautoidClick draws no number.
        Chkautoid->setChecked(false);
        ShowCurrentRecord();
        // In view mode Save is disabled, which also ends the Enter chain with no target.
        BtnSave->setEnabled(m_mode == ContractEditorMode::Modify);
        if (m_mode == ContractEditorMode::View)
            setWindowTitle(QStringLiteral("查看合同信息"));
        break;
    }
    // No change person or change date while adding.
    if (addMode()) {
        Edtxgr->setEnabled(false);
        DTxgrq->setEnabled(false);
    }
}

void Tfrmhtgl_add::LoadZdyLabels()
{
    // Captions are keyed zdy1 to zdy6; a missing key keeps the default label, such as "自定义3：".
    const QHash<QString, QString> captions = customFieldCaptions(DM->UniCon1);
    for (int i = 0; i < 6; ++i) {
        const auto caption = captions.constFind(QStringLiteral("zdy%1").arg(i + 1));
        if (caption != captions.cend())
            lblzdy[i]->setText(*caption);
    }
}

void Tfrmhtgl_add::fillDropDowns()
{
    using R = ReferenceValues;
    const std::pair<QComboBox *, R> sources[] = {
        {Cmbhtxs, R::Forms},           {Cmbzxfs, R::ExecutionModes}, {Cmbjsfs, R::SettlementMethods},
        {Cmbmoneytype, R::MoneyTypes}, {Cmbzrbm, R::Departments},    {Cmbzrr, R::ResponsiblePersons},
        {Cmbhtzt, R::Statuses},        {Cmbywy, R::Salespeople}};
    for (const auto &[combo, list] : sources) {
        // clear() wipes the edit text too, so the typed value is kept first and put back
        // afterwards.
        const QString typed = combo->currentText();
        const QStringList values = referenceValues(DM->UniCon1, list);
        combo->clear();
        combo->addItems(values);
        combo->setCurrentText(typed); // a copied value stays
    }
}

void Tfrmhtgl_add::ShowCurrentRecord(bool copy)
{
    db::Query &c = DM->UniQry1;
    // With a closed query or no current row the fields are left untouched.
    if (!c.isOpen() || c.currentRow() < 0)
        return;
    auto text = [&c](const char *column) { return c.field(QLatin1String(column)).asString(); };
    Edthtbh->setText(text("htbh"));
    Edthtmc->setText(text("htmc"));
    Edthtfl->setText(text("htfl"));
    Edtssxm->setText(text("ssxm"));
    Cmbhtxs->setCurrentText(text("htxs"));
    Cmbzxfs->setCurrentText(text("htzxfs"));
    Cmbsflx->setCurrentText(text("sfklx"));
    // A null amount shows as 0, not as an empty box.
    Edthtje->setText(c.field(QStringLiteral("htje")).isNull() ? QStringLiteral("0") : text("htje"));
    Cmbjsfs->setCurrentText(text("jsfs"));
    Cmbmoneytype->setCurrentText(text("money_type"));
    Cmbzrbm->setCurrentText(text("zrbm"));
    Cmbzrr->setCurrentText(text("zrr"));
    Edthtbd->setText(text("htbd"));
    DTqdrq->setText(text("htqdrq"));
    DTStartDate->setText(text("start_date"));
    DTEndDate->setText(text("end_date"));
    MeoZynr->setPlainText(text("htzynr"));
    MeoYcqk->setPlainText(text("htycqk"));
    for (int i = 0; i < 6; ++i)
        Edtzdy[i]->setText(text(QStringLiteral("zdy%1").arg(i + 1).toLatin1().constData()));
    Edthtjf->setText(text("htjf"));
    Edthtjffzr->setText(text("htjf_fzr"));
    Edthtyf->setText(text("htyf"));
    Edthtyffzr->setText(text("htyf_fzr"));
    Cmbhtzt->setCurrentText(text("htzt"));
    Edtdzht->setText(text("dzhtlj"));
    // Only the value 1 counts as archived; any other value, null included, leaves the box
    // unticked.
    Chkhtgd->setChecked(c.field(QStringLiteral("htsfgd")).asInteger() == 1);
    Edtswht->setText(text("swhtwz"));
    Cmbywy->setCurrentText(text("ywy"));
    Edtbz->setText(text("bz"));
    const QDate entered = QDate::fromString(text("htlrrq"), StoredDateFormat);
    // An entry date that cannot be read as StoredDateFormat shows today's date.
    DTlrrq->setDate(entered.isValid() ? entered : QDate::currentDate());
    Edtlrr->setText(text("lrr"));
    // A copy stops here: it takes no change person or change date, and inputSaved is not called.
    if (copy)
        return;
    // A change person without a readable change date counts as never changed.
    const QDate changed = QDate::fromString(text("htxgrq"), StoredDateFormat);
    if (text("xgr").isEmpty() || !changed.isValid()) {
        Edtxgr->clear();
        // The date is set to 1 January 1900 and disabled, so it cannot be edited.
        DTxgrq->setDate(QDate(1900, 1, 1));
        DTxgrq->setEnabled(false);
    } else {
        Edtxgr->setText(text("xgr"));
        DTxgrq->setDate(changed);
        DTxgrq->setEnabled(true);
    }
    // Called last, once every field holds the record's values.
    inputSaved();
}

void Tfrmhtgl_add::startAsCopyOfCurrent()
{
    // With no open query or no records, only the amount is set, to 0.
    if (DM->UniQry1.isOpen() && DM->UniQry1.recordCount() > 0)
        ShowCurrentRecord(true);
    else
        Edthtje->setText(QStringLiteral("0"));
}

// The switch is a setting and the number it draws is the program's: neither is typed input.
void Tfrmhtgl_add::ChkautoidClick()
{
    // Outside add mode no number is drawn; only the switch itself is recorded as drawn.
    if (!addMode())
        return inputDrawn({Chkautoid});
    if (Chkautoid->isChecked()) {
        // Draws the next number with prefix HT from column htbh of table pactinfo into the number
        // box, then moves to the name because the number is filled.
        NextRecordNo(QStringLiteral("HT"), QStringLiteral("pactinfo"), QStringLiteral("htbh"), Edthtbh);
        Edthtmc->setFocus();
    } else {
        // Turning auto off clears the drawn number and hands the box back for typing.
        Edthtbh->clear();
        Edthtbh->setFocus();
    }
    inputDrawn({Chkautoid, Edthtbh});
}

// The amount is checked as the user leaves the box.
void Tfrmhtgl_add::EdthtjeExit() { checkAmountOnLeave(Edthtje, true); }

void Tfrmhtgl_add::CmbzrbmExit()
{
    // Each lookup gets its own message for a name that contains quotes.
    LocateByPinyin(Cmbzrbm, lookup::Departments, QStringLiteral("输入的责任部门名称中不能带有引号！"));
}

void Tfrmhtgl_add::CmbzrrExit()
{
    LocateByPinyin(Cmbzrr, lookup::ResponsiblePersons, QStringLiteral("输入的责任人名称中不能带有引号！"));
}

void Tfrmhtgl_add::CmbywyExit()
{
    LocateByPinyin(Cmbywy, lookup::Salespeople, QStringLiteral("输入的业务员名称中不能带有引号！"));
}

void Tfrmhtgl_add::EdthtjfExit()
{
    // Party A's lookup also gets party A's responsible person box; party B's works the same way
    // with its own box.
    LocateByPinyin(Edthtjf, lookup::Counterparties, QStringLiteral("输入的单位名称中不能带有引号！"), Edthtjffzr);
}

void Tfrmhtgl_add::EdthtyfExit()
{
    LocateByPinyin(Edthtyf, lookup::Counterparties, QStringLiteral("输入的单位名称中不能带有引号！"), Edthtyffzr);
}

void Tfrmhtgl_add::BtnaddfileClick()
{
    const QString path = ui::chooseOpenFile({this, QStringLiteral("选择电子合同文件"), QString(), QString()});
    // A cancelled dialog returns an empty path, which leaves the current path unchanged.
    if (!path.isEmpty())
        Edtdzht->setText(path);
}

void Tfrmhtgl_add::BtnviewfileClick()
{
    ui::BusyCursor busy;
    // The path is trimmed before it is handed to the desktop to open.
    shell::openWithDesktop(trimmedEntry(Edtdzht->text()));
}

void Tfrmhtgl_add::FormClose()
{
    // The switch is kept only in add mode; in modify and view FormShow forces it off, so storing
    // it then would overwrite the user's choice.
    if (!addMode())
        return;
    keepSettingFlag(QStringLiteral("HTID_Add"), Chkautoid->isChecked());
}

} // namespace polan
