/*
 * Shared editor window for the record kinds a RecordEditorKind describes. The constructor lays out
 * an optional contract header, the kind's field grid, an optional number row with its auto-number
 * switch, the audit block and the button row. FormShow prepares the window for adding or, in edit
 * mode, loads the data set's current row through ShowCurrentRecord, which ends in the kind's
 * showRecord hook. Saving runs the shared checks, then checkFields, then saveNew or saveChange,
 * which call kindTest and writeFields before storeRecord. The kind is held by reference, so it
 * must outlive the editor.
 */
#include "followup/record_editor.h"

#include "app/helpers.h"
#include "app/record_navigation.h"
#include "app/settings.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {
namespace {

using ui::named;

// A named, read-only box for values the program fills: the header and the operator boxes.
QLineEdit *readOnly(const char *name)
{
    auto *edit = named(new QLineEdit, QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

// Appends the full-width colon and right-aligns the caption against its field.
QLabel *label(const QString &caption)
{
    auto *l = new QLabel(caption + QStringLiteral("："));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

ui::DateBox *RecordEditor::datePicker(const char *name, const QString &field)
{
    return ui::datePicker(QLatin1String(name), field);
}

// An empty or unparsable text gives today, so a record without a stored date still shows a valid
// date.
QDate RecordEditor::storedDate(const QString &text)
{
    const QDate date = QDate::fromString(text, StoredDateFormat);
    return date.isValid() ? date : QDate::currentDate();
}

QString RecordEditor::dateText(const ui::DateBox *picker) { return picker->storedText(); }

RecordEditor::RecordEditor(const RecordEditorKind &kind, bool addMode, QWidget *parent)
    : ui::Form(parent), m_kind(kind), m_addMode(addMode)
{
    setObjectName(kind.objectName);
    setWindowTitle(addMode ? kind.addCaption : kind.editCaption);
    // CustomizeWindowHint drops the default title-bar buttons, leaving only the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
}

void RecordEditor::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    // With headerBoxes 0 every header pointer stays null, which fillHeader, ShowCurrentRecord,
    // orderTabs and saveNew all test.
    if (m_kind.headerBoxes > 0)
        addContractHeader(layout);
    // Columns 1 and 3 hold the fields of the two label/field pairs in each row, so only they
    // stretch.
    m_fields.layout()->setColumnStretch(1, 1);
    m_fields.layout()->setColumnStretch(3, 1);
    layout->addLayout(m_fields.layout());
    // An empty prefix leaves numberEdit and Chkautoid null; number() then returns an empty text
    // and the number checks are skipped.
    if (!m_kind.prefix.isEmpty())
        addNumberField();
    layout->addLayout(buildAudit());
    layout->addLayout(buildButtons());
    askBeforeDroppingInput();
    // A height of 10 is below the layout's minimum, so the window opens at the least height the
    // layout allows, 640 wide.
    resize(640, 10);
}

// The contract the record belongs to, read only, above a rule.
void RecordEditor::addContractHeader(QVBoxLayout *layout)
{
    auto *header = new QGridLayout;
    Edthtbh = readOnly("Edthtbh");
    Edthtmc = readOnly("Edthtmc");
    Edthtje = readOnly("Edthtje");
    Edtmoneytype = readOnly("Edtmoneytype");
    QVector<QPair<QString, QLineEdit *>> boxes{{QStringLiteral("合同编号"), Edthtbh},
                                               {QStringLiteral("合同名称"), Edthtmc},
                                               {QStringLiteral("合同金额"), Edthtje},
                                               {QStringLiteral("货币种类"), Edtmoneytype}};
    // Any count above four gives six boxes, and any count from 1 to 4 gives four.
    if (m_kind.headerBoxes > 4) {
        Edthtzt = readOnly("Edthtzt");
        Edtzrr = readOnly("Edtzrr");
        boxes.append({QStringLiteral("合同状态"), Edthtzt});
        boxes.append({QStringLiteral("责 任 人"), Edtzrr});
    }
    // Two boxes per row: box i goes to row i/2, with its label in column (i%2)*2. For example, box
    // 3 (货币种类) lands in row 1, with its label in column 2 and its edit in column 3.
    for (int i = 0; i < boxes.size(); ++i) {
        header->addWidget(label(boxes[i].first), i / 2, (i % 2) * 2);
        header->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
}

// The record's number with its switch to number it automatically.
void RecordEditor::addNumberField()
{
    numberEdit = named(new QLineEdit, m_kind.numberBox);
    Chkautoid = named(new QCheckBox(QStringLiteral("自动")), QStringLiteral("Chkautoid"));
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(numberEdit, 1);
    row->addWidget(Chkautoid);
    addField(m_kind.numberLabel, box, true);
    // The handler hangs on toggled, not clicked, so FormShow's setChecked calls also run
    // ChkautoidClick.
    connect(Chkautoid, &QCheckBox::toggled, this, [this] { ui::guarded([this] { ChkautoidClick(); }); });
}

// Who entered and changed the record and when, and the remark.
QGridLayout *RecordEditor::buildAudit()
{
    auto *audit = new QGridLayout;
    Edtlrr = readOnly("Edtlrr");
    DTlrrq = datePicker("DTlrrq", QStringLiteral("录入日期"));
    Edtxgr = readOnly("Edtxgr");
    DTxgrq = datePicker("DTxgrq", QStringLiteral("修改日期"));
    audit->addWidget(label(QStringLiteral("录 入 人")), 0, 0);
    audit->addWidget(Edtlrr, 0, 1);
    audit->addWidget(label(QStringLiteral("录入日期")), 0, 2);
    audit->addWidget(DTlrrq, 0, 3);
    audit->addWidget(label(QStringLiteral("修 改 人")), 1, 0);
    audit->addWidget(Edtxgr, 1, 1);
    audit->addWidget(label(QStringLiteral("修改日期")), 1, 2);
    audit->addWidget(DTxgrq, 1, 3);
    // The remark goes in row 2 and spans columns 1 to 3.
    int row = 2;
    if (m_kind.hasRemark) {
        Edtbz = named(new QLineEdit, QStringLiteral("Edtbz"));
        audit->addWidget(label(QStringLiteral("备    注")), row, 0);
        audit->addWidget(Edtbz, row, 1, 1, 3);
    }
    audit->setColumnStretch(1, 1);
    audit->setColumnStretch(3, 1);
    return audit;
}

QHBoxLayout *RecordEditor::buildButtons()
{
    auto button = [](const QString &caption, const QString &name) {
        auto *b = named(new QPushButton(caption), name);
        // Without auto-default, a focused button does not become the dialog's default and take the
        // Enter key.
        b->setAutoDefault(false);
        return b;
    };
    const RecordNavigationButtons navigation = makeRecordNavigationButtons();
    Btnfirst = navigation.first;
    Btnpre = navigation.prior;
    Btnnext = navigation.next;
    Btnlast = navigation.last;
    BtnSave = button(m_kind.saveCaption, m_kind.saveButton);
    BtnExit = button(m_kind.exitCaption, m_kind.exitButton);
    QHBoxLayout *buttons = recordButtonRow(navigation, BtnSave, BtnExit);

    auto on = [this](QPushButton *b, void (RecordEditor::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guardedSlot(this, handler));
    };
    on(BtnSave, &RecordEditor::BtnSaveClick);
    // The Enter chains end on the save button: one more Enter there saves.
    ui::chainEnter({BtnSave}, BtnSave, ui::LastEnter::PressButton);
    // Each navigation step on the kind's data set is followed by ShowCurrentRecord, so the boxes
    // show the newly current row.
    connectRecordNavigation(this, navigation, m_kind.records, [this] { ShowCurrentRecord(); });
    // Exit rejects the dialog, and its close path runs from there.
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

QLabel *RecordEditor::addField(const QString &caption, QWidget *field, bool required, int span)
{
    return m_fields.add(caption + QStringLiteral("："), field, required, span);
}

void RecordEditor::addFullRow(QWidget *widget) { m_fields.addFullRow(widget); }

// The header boxes, the switch and the navigation buttons are appended after the kind's own
// fields, with the null ones for this kind skipped; each neighbouring pair is then linked. For
// example, fields A and B with no header and no switch give A, B, Btnfirst, Btnpre, Btnnext,
// Btnlast.
void RecordEditor::orderTabs(const QVector<QWidget *> &fields)
{
    QVector<QWidget *> chain = fields;
    for (QWidget *w : std::initializer_list<QWidget *>{Edthtbh, Edthtmc, Edthtje, Edtmoneytype, Edthtzt, Edtzrr,
                                                       Chkautoid, Btnfirst, Btnpre, Btnnext, Btnlast})
        if (w)
            chain.append(w);
    for (int i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // value(0) gives null for an empty list, and FormShow then moves no focus.
    m_firstField = fields.value(0);
}

void RecordEditor::fillHeader(db::DataSet &contract)
{
    if (!Edthtbh)
        return;
    Edthtbh->setText(contract.field(QStringLiteral("htbh")).asString());
    Edthtmc->setText(contract.field(QStringLiteral("htmc")).asString());
    Edthtje->setText(db::shownAmount(contract.field(QStringLiteral("htje")).value()));
    Edtmoneytype->setText(contract.field(QStringLiteral("money_type")).asString());
    // Edtzrr is created together with Edthtzt, so one test covers both.
    if (Edthtzt) {
        Edthtzt->setText(contract.field(QStringLiteral("htzt")).asString());
        Edtzrr->setText(contract.field(QStringLiteral("zrr")).asString());
    }
}

void RecordEditor::FormShow()
{
    // m_enterInstalled keeps a second show from installing the filter twice. Children created
    // after the first show get no filter.
    if (m_kind.enterFollowsTabOrder && !m_enterInstalled) {
        // Every key reaches the window first: Enter walks the tab order.
        for (QWidget *child : findChildren<QWidget *>())
            child->installEventFilter(this);
        m_enterInstalled = true;
    }
    if (Chkautoid)
        Chkautoid->setChecked(readSettingFlag(m_kind.switchColumn)); // draws a number on a change
    fillDropDowns();
    // Navigation buttons appear only when editing existing rows.
    for (QPushButton *b : {Btnfirst, Btnpre, Btnnext, Btnlast})
        b->setVisible(!m_addMode);
    if (m_addMode) {
        // In add mode, the entry date is today, the entry operator is the current one, and the
        // change date is disabled because nothing has been changed yet.
        setTodayDates();
        DTlrrq->setDate(QDate::currentDate());
        Edtlrr->setText(CurrentOperator);
        DTxgrq->setEnabled(false);
    } else {
        DTxgrq->setEnabled(true);
        // Forcing the switch off in edit mode makes its handler only mark the switch as drawn
        // input; it draws no number.
        if (Chkautoid)
            Chkautoid->setChecked(false);
        ShowCurrentRecord();
    }
    // When the switch drew a number, drawNumber has already moved the focus past the number, so
    // the first field must not take it back.
    const bool numberDrawn = m_addMode && Chkautoid && Chkautoid->isChecked();
    if (m_firstField && !numberDrawn)
        m_firstField->setFocus();
}

bool RecordEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on any watched widget except the save button moves the focus and is consumed. On
        // the save button it falls through, so the Enter chain there can press it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != BtnSave) {
            focusNextChild();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

QString RecordEditor::number() const { return numberEdit ? trimmedText(numberEdit) : QString(); }

QString RecordEditor::trimmedText(const QLineEdit *edit) { return trimmedEntry(edit->text()); }

// Always returns false, so a check can end with return refuse(...).
bool RecordEditor::refuse(const QString &text, QWidget *focus, ui::Icon icon)
{
    ui::messageBox(text, QStringLiteral("提示"), icon);
    if (focus)
        focus->setFocus();
    return false;
}

void RecordEditor::drawNumber()
{
    // NextRecordNo receives the kind's prefix, table and number column and puts its result into
    // numberEdit.
    NextRecordNo(m_kind.prefix, m_kind.table, m_kind.numberColumn, numberEdit);
    if (QWidget *next = focusAfterNumber())
        next->setFocus();
}

// The switch is a setting and the number it draws is the program's: neither is typed input.
void RecordEditor::ChkautoidClick()
{
    // An edit keeps its stored number; the switch only stops counting as typed input.
    if (!m_addMode)
        return inputDrawn({Chkautoid});
    if (Chkautoid->isChecked()) {
        drawNumber();
    } else {
        // Switching off in add mode empties the number and hands it to the user to type.
        numberEdit->clear();
        numberEdit->setFocus();
    }
    inputDrawn({Chkautoid, numberEdit});
}

void RecordEditor::ShowCurrentRecord()
{
    db::DataSet &record = m_kind.records();
    // A negative current row means the data set has no row to show, so the boxes keep their
    // contents.
    if (record.currentRow() < 0)
        return;
    if (Edthtbh) {
        const QString contractNumber = record.field(QStringLiteral("htbh")).asString();
        Edthtbh->setText(contractNumber);
        // An unknown contract number yields a default ContractHeader, whose fields are written
        // into the other header boxes.
        const ContractHeader contract = contractHeader(DM->UniCon1, contractNumber).value_or(ContractHeader{});
        // The lambda is null-tolerant because a four-box header leaves Edthtzt and Edtzrr null.
        auto header = [](QLineEdit *box, const QString &text) {
            if (box)
                box->setText(text);
        };
        header(Edthtmc, contract.name);
        header(Edthtje, contract.amount.format());
        header(Edtmoneytype, contract.moneyType);
        header(Edthtzt, contract.status);
        header(Edtzrr, contract.manager);
    }
    if (numberEdit)
        numberEdit->setText(record.field(m_kind.numberColumn).asString());
    showRecord(record);
    Edtlrr->setText(record.field(QStringLiteral("lrr")).asString());
    DTlrrq->setDate(storedDate(record.field(QStringLiteral("lrrq")).asString()));
    const QString changedBy = record.field(QStringLiteral("xgr")).asString();
    Edtxgr->setText(changedBy);
    // The change date is enabled only when someone has changed the record. writeEditAudit reads
    // that enabled state to pick the date it stores.
    DTxgrq->setEnabled(!changedBy.isEmpty());
    if (!changedBy.isEmpty())
        DTxgrq->setDate(storedDate(record.field(QStringLiteral("xgrq")).asString()));
    if (Edtbz)
        Edtbz->setText(record.field(QStringLiteral("bz")).asString());
    // inputSaved runs after every box is filled, so the loaded values count as saved.
    inputSaved();
}

void RecordEditor::BtnSaveClick()
{
    // The checks run in this order: texts, number present, no quote in the number, dates, then the
    // kind's own checks. Each refusal stops the save.
    if (!ui::checkTextsIn(this))
        return;
    if (numberEdit) {
        if (number().isEmpty())
            return void(refuse(QStringLiteral("请填写") + m_kind.numberLabel + QStringLiteral("！"), numberEdit));
        // Any single quote in the number is refused.
        if (CountOccurrences(number(), QStringLiteral("'")) > 0)
            return void(refuse(m_kind.numberLabel + QStringLiteral("中不能出现引号！"), numberEdit));
    }
    // The dates first: a kind's own checks may compare them.
    if (!ui::checkDatesIn(this) || !checkFields())
        return;
    // Whichever of saveNew or saveChange applies runs inside runSave.
    runSave([this] {
        if (m_addMode)
            saveNew();
        else
            saveChange();
    });
}

bool RecordEditor::numberUsed() const
{
    return recordNumberUsed(DM->UniCon1, m_kind.table, m_kind.numberColumn, number());
}

void RecordEditor::storeRecord(RecordWrite how, const RecordValues &values)
{
    db::writeRow(m_kind.records(), how, values);
}

void RecordEditor::saveNew()
{
    // A new record may not reuse any stored number.
    if (numberEdit && numberUsed())
        return void(refuse(m_kind.duplicateMessage, numberEdit, ui::Icon::Error));
    if (!kindTest())
        return;
    // The number is kept before the boxes are cleared, so the success message can still name it.
    const QString saved = number();
    RecordValues values;
    if (Edthtbh)
        values.append({QStringLiteral("htbh"), trimmedText(Edthtbh)});
    if (numberEdit)
        values.append({m_kind.numberColumn, saved});
    writeFields(values);
    values.append({QStringLiteral("lrr"), trimmedText(Edtlrr)});
    values.append({QStringLiteral("lrrq"), dateText(DTlrrq)});
    if (Edtbz)
        values.append({QStringLiteral("bz"), trimmedText(Edtbz)});
    // After the append, the number, the remark and the kind's fields are reset. The header and the
    // entry operator stay, ready for the next record under the same contract.
    storeRecord(RecordWrite::Append, values);
    ui::messageBox(addedMessage(saved), QStringLiteral("提示"), ui::Icon::Information);
    if (numberEdit)
        numberEdit->clear();
    if (Edtbz)
        Edtbz->clear();
    clearFields();
    DTlrrq->setDate(QDate::currentDate());
    // With the switch on, the next number is drawn at once; otherwise the empty number box takes
    // the focus.
    if (Chkautoid && Chkautoid->isChecked())
        drawNumber();
    else if (numberEdit)
        numberEdit->setFocus();
    inputSaved();
}

void RecordEditor::writeEditAudit(RecordValues &values)
{
    // The change operator is always the current one, shown in the box and then written from it.
    Edtxgr->setText(CurrentOperator);
    values.append({QStringLiteral("xgr"), trimmedText(Edtxgr)});
    values.append({QStringLiteral("lrrq"), dateText(DTlrrq)});
    // A record changed before keeps the shown change date; a first change is today.
    const QDate changed = DTxgrq->isEnabled() ? DTxgrq->date() : QDate::currentDate();
    values.append({QStringLiteral("xgrq"), storedDateText(changed)});
}

void RecordEditor::saveChange()
{
    db::DataSet &record = m_kind.records();
    if (record.currentRow() < 0)
        return;
    // A changed number is checked against stored ones only when it differs from the row's own
    // number, which would otherwise count as a duplicate.
    if (numberEdit && number() != record.field(m_kind.numberColumn).asString() && numberUsed()) {
        // An empty editDuplicateMessage falls back to the add-mode text.
        const QString &text = m_kind.editDuplicateMessage.isEmpty() ? m_kind.duplicateMessage : m_kind.editDuplicateMessage;
        return void(refuse(text, numberEdit, ui::Icon::Error));
    }
    if (!kindTest())
        return;
    RecordValues values;
    if (numberEdit)
        values.append({m_kind.numberColumn, number()});
    writeFields(values);
    writeEditAudit(values);
    if (Edtbz)
        values.append({QStringLiteral("bz"), trimmedText(Edtbz)});
    storeRecord(RecordWrite::Change, values);
    inputSaved();
    ui::messageBox(changedMessage(number()), QStringLiteral("提示"), ui::Icon::Information);
}

void RecordEditor::FormClose()
{
    // Only add mode stores the switch. Edit mode forces it off, and storing that state would
    // overwrite the user's setting.
    if (m_addMode && Chkautoid)
        keepSettingFlag(m_kind.switchColumn, Chkautoid->isChecked());
}

} // namespace polan
