/*
 * Builds the batch windows of the contract register. BatchEditWindow lays out the selected-row
 * count, one field widget supplied by the subclass, and OK/Cancel; on OK it runs value(),
 * acceptValue() and question(), and after a Yes it calls changeContracts with the grid's selected
 * rows. Tfrmedithtflbatch fills a read-only button edit from the category picker, and
 * Tfrmeditzrbmbatch offers the department list in an editable combo with pinyin locating and
 * refuses quotes. makeBatchEditWindow picks the subclass for a BatchField.
 */
#include "register/batch_edit.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/htfl.h"
#include "refdata/locate_by_pinyin.h"
#include "register/store/batch_change.h"
#include "register/store/reference_values.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

// The subclass creates the field widget in its call to this constructor, so the widget exists
// before the subclass body runs and is reached there through fieldWidget().
BatchEditWindow::BatchEditWindow(QWidget *parent, ui::DataGrid *grid, const QString &caption,
                                 const QString &fieldCaption, QWidget *field)
    : ui::Form(parent), m_grid(grid), m_field(field)
{
    setWindowTitle(caption);
    auto *group = new QGroupBox(this);
    auto *grid_ = new QGridLayout(group);
    // The count is read once, when the window is built; e.g. 3 selected rows show "3", which
    // question() then quotes.
    Lblhtcount = new QLabel(QString::number(grid->selectedRows().size()), group);
    Lblhtcount->setObjectName(QStringLiteral("Lblhtcount"));
    grid_->addWidget(new QLabel(QStringLiteral("当前选中的合同数："), group), 0, 0);
    grid_->addWidget(Lblhtcount, 0, 1);
    grid_->addWidget(new QLabel(fieldCaption, group), 1, 0);
    // Adding the field to the layout places it inside the group box.
    grid_->addWidget(field, 1, 1);
    grid_->setColumnStretch(1, 1);
    BtnSave = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnExit = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    // With auto-default off, neither button becomes the default on focus.
    BtnSave->setAutoDefault(false);
    BtnExit->setAutoDefault(false);
    auto *buttons = ui::buttonRow({BtnSave, BtnExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(420, 150);
    connect(BtnSave, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnSaveClick(); }); });
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
}

QString BatchEditWindow::selectedCount() const { return Lblhtcount->text(); }

void BatchEditWindow::BtnSaveClick()
{
    if (!ui::checkTextsIn(this))
        return;
    // value() is read once, and the same string is checked, quoted in the question and written, so
    // all three agree.
    const QString newValue = value();
    if (!acceptValue(newValue))
        return;
    // Any answer but Yes leaves every row as it was.
    if (ui::messageBox(question(newValue), QStringLiteral("提示"), ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;
    {
        ui::BusyCursor busy; // tens of thousands of rows take seconds
        // The selection is read again here rather than taken from the count shown, so the rows
        // written are those selected when OK is pressed.
        changeContracts(DM->UniCon1, DM->UniQry1, m_grid->selectedRows(), field(), newValue);
    }
    ui::messageBox(successText(), QStringLiteral("提醒"), ui::Icon::Information);
    // The window closes only after the write and the success message.
    accept();
}

Tfrmedithtflbatch::Tfrmedithtflbatch(QWidget *parent, ui::DataGrid *grid)
    : BatchEditWindow(parent, grid, QStringLiteral("批量修改合同分类"), QStringLiteral("修改成的合同分类："), new ui::ButtonEdit)
{
    setObjectName(QStringLiteral("frmedithtflbatch"));
    // The cast matches the ui::ButtonEdit this constructor handed to the base.
    Edthtfl = static_cast<ui::ButtonEdit *>(fieldWidget());
    Edthtfl->setObjectName(QStringLiteral("Edthtfl"));
    // Read-only, so the category comes only from the picker, never from typing.
    Edthtfl->setReadOnly(true);
    connect(Edthtfl, &ui::ButtonEdit::buttonClicked, this, [this] { ui::guarded([this] { EdthtflButtonClick(); }); });
}

void Tfrmedithtflbatch::EdthtflButtonClick()
{
    // Without the base_htfl right the picker does not open and the field keeps its value.
    if (!HasRight(QStringLiteral("base_htfl")))
        return;
    // The picker's callback writes the chosen value straight into the box.
    Tfrmhtfl picker(Pick{[this](const PickResult &chosen) { Edthtfl->setText(chosen.value); }}, this);
    ui::showModal(&picker);
}

// Trimmed, so a value of spaces only counts as empty and is refused.
QString Tfrmedithtflbatch::value() const { return trimmedEntry(Edthtfl->text()); }

bool Tfrmedithtflbatch::acceptValue(const QString &value)
{
    if (!value.isEmpty())
        return true;
    ui::messageBox(QStringLiteral("请选择要修改成的合同分类！"), QStringLiteral("提醒"), ui::Icon::Information);
    Edthtfl->setFocus();
    return false;
}

QString Tfrmedithtflbatch::question(const QString &value) const
{
    return QStringLiteral("确实要将选择的") + selectedCount() + QStringLiteral("个合同分类全部修改成新的合同分类：")
           + value + QStringLiteral(" 吗？");
}

Tfrmeditzrbmbatch::Tfrmeditzrbmbatch(QWidget *parent, ui::DataGrid *grid)
    : BatchEditWindow(parent, grid, QStringLiteral("批量修改责任部门"), QStringLiteral("修改成的责任部门："), new QComboBox)
{
    setObjectName(QStringLiteral("frmeditzrbmbatch"));
    // The cast matches the QComboBox this constructor handed to the base.
    Cmbzrbm = static_cast<QComboBox *>(fieldWidget());
    Cmbzrbm->setObjectName(QStringLiteral("Cmbzrbm"));
    // Editable so a department can be typed; NoInsert keeps typed text out of the item list.
    Cmbzrbm->setEditable(true);
    Cmbzrbm->setInsertPolicy(QComboBox::NoInsert);
    Cmbzrbm->setToolTip(QStringLiteral("输入责任部门的首拼快速定位"));
    // Leaving the combo hands it to LocateByPinyin with the department lookup and its quote
    // message.
    ui::onFocusLeave(Cmbzrbm, [this] { ui::guarded([this] { CmbzrbmExit(); }); });
}

void Tfrmeditzrbmbatch::FormShow()
{
    // Reloaded on each show; index -1 leaves no department chosen, so an untouched combo gives an
    // empty value, which is refused.
    const QStringList departments = referenceValues(DM->UniCon1, ReferenceValues::Departments);
    Cmbzrbm->clear();
    Cmbzrbm->addItems(departments);
    Cmbzrbm->setCurrentIndex(-1);
}

void Tfrmeditzrbmbatch::CmbzrbmExit()
{
    LocateByPinyin(Cmbzrbm, lookup::Departments, QStringLiteral("输入的责任部门名称中不能带有引号！"));
}

QString Tfrmeditzrbmbatch::value() const { return trimmedEntry(Cmbzrbm->currentText()); }

bool Tfrmeditzrbmbatch::acceptValue(const QString &value)
{
    QString refusal;
    QString caption = QStringLiteral("提示");
    if (value.isEmpty()) {
        refusal = QStringLiteral("请选择要修改成的责任部门！");
        caption = QStringLiteral("提醒");
    } else if (CountOccurrences(value, QStringLiteral("'")) > 0) {
        refusal = QStringLiteral("输入的责任部门名称中不能出现引号！");
    }
    if (refusal.isEmpty())
        return true;
    ui::messageBox(refusal, caption, ui::Icon::Information);
    Cmbzrbm->setFocus();
    return false;
}

QString Tfrmeditzrbmbatch::question(const QString &value) const
{
    return QStringLiteral("确实要将选择的") + selectedCount() + QStringLiteral("个合同分类全部修改成新的责任部门：")
           + value + QStringLiteral(" 吗？");
}

std::unique_ptr<BatchEditWindow> makeBatchEditWindow(BatchField field, QWidget *parent, ui::DataGrid *grid)
{
    // Any field but Category gets the department window.
    if (field == BatchField::Category)
        return std::make_unique<Tfrmedithtflbatch>(parent, grid);
    return std::make_unique<Tfrmeditzrbmbatch>(parent, grid);
}

} // namespace polan
