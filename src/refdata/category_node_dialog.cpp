/*
 * A small form that either adds a category node under a chosen parent or renames one, for the
 * member kind the opening tree window supplies. The opener calls setParentNode or setNodeToRename
 * before the form is shown. Typing a name refills the pinyin initials through EdtNameChange.
 * BtnSaveClick validates the input, writes through the category store, updates the opener's tree
 * and then accepts.
 */
#include "refdata/category_node_dialog.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/category_tree.h"
#include "refdata/pinyin.h"
#include "refdata/store/category_nodes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace polan {

CategoryNodeDialog::CategoryNodeDialog(CategoryTreeWindow &opener, bool addMode)
    : ui::Form(&opener), m_opener(opener), m_member(opener.member()), m_addMode(addMode)
{
    setObjectName(QStringLiteral("frm") + m_member.unit + QStringLiteral("_add"));
    LblParent = new QLabel(this);
    LblParent->setObjectName(m_member.parentLabel.objectName);
    LblParent->setStyleSheet(QStringLiteral("color: maroon;"));
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(m_member.nameBox.objectName);
    Edtpyjm = new QLineEdit(this);
    Edtpyjm->setObjectName(QStringLiteral("Edtpyjm"));
    BtnSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    // Turning off auto-default keeps the exit button from becoming the default button when it
    // takes focus.
    BtnExit->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(m_member.parentLabel.caption, LblParent);
    fields->addRow(m_member.nameBox.caption, EdtName);
    fields->addRow(QStringLiteral("拼音简码："), Edtpyjm);
    auto *buttons = ui::buttonRow({BtnSave, BtnExit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(380, 150);

    ui::chainEnter({EdtName, Edtpyjm}, BtnSave, ui::LastEnter::FocusButton);
    connect(EdtName, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { EdtNameChange(); }); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnSaveClick(); }); });
    connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExitClick(); });
    askBeforeDroppingInput();
}

void CategoryNodeDialog::setParentNode(const QTreeWidgetItem *parent)
{
    LblParent->setText(parent ? parent->text(0) : QString());
    // The node id is read from column 0's UserRole, and -1 stands for no parent.
    m_parentId = parent ? parent->data(0, Qt::UserRole).toLongLong() : -1;
}

void CategoryNodeDialog::setNodeToRename(const QString &name, const QString &initials)
{
    m_oldName = name;
    EdtName->setText(name); // proposes initials; the stored ones replace them
    Edtpyjm->setText(initials);
}

void CategoryNodeDialog::FormShow()
{
    setWindowTitle(m_addMode ? m_member.addCaption : m_member.editCaption);
    EdtName->setFocus();
}

void CategoryNodeDialog::EdtNameChange()
{
    // An emptied name leaves the last proposal; the user may still overwrite it.
    if (!trimmedEntry(EdtName->text()).isEmpty())
        Edtpyjm->setText(GetPyWbCode(EdtName->text()));
}

void CategoryNodeDialog::refuse(const QString &text, const QString &caption, ui::Icon icon)
{
    ui::messageBox(text, caption, icon);
    // Every refusal here concerns the name, so focus returns to the name box.
    EdtName->setFocus();
}

void CategoryNodeDialog::BtnSaveClick()
{
    // The unstorable-character check runs first and sets focus on its own field, so no later
    // message follows it.
    if (!ui::checkTextsIn(this))
        return;
    const QString name = trimmedEntry(EdtName->text());
    if (name.isEmpty()) {
        refuse(m_member.texts.nameEmpty, QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    // Any apostrophe in the name is refused.
    if (CountOccurrences(name, QStringLiteral("'")) > 0) {
        refuse(m_member.texts.nameQuote, QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    // Names are unique across the whole table; keeping one's own name is no clash.
    if ((m_addMode || name != m_oldName) && categoryNameTaken(DM->UniCon1, m_member, name)) {
        refuse(m_member.texts.nameExists, QStringLiteral("重复"), ui::Icon::Error);
        return;
    }
    // Initials are only trimmed; an empty value is passed on as it is.
    const QString initials = trimmedEntry(Edtpyjm->text());
    if (m_addMode) {
        addCategoryNode(DM->UniCon1, m_member, m_parentId, name, initials);
        // After an add, the opener rebuilds its tree at the parent; a rename only gives the
        // current node its new name.
        m_opener.rebuildTreeAt(m_parentId);
    } else {
        // The old name picks the row to rename, which relies on names being unique across the
        // table.
        renameCategoryNode(DM->UniCon1, m_member, m_oldName, name, initials);
        m_opener.renameCurrentNode(name);
    }
    accept();
}

void CategoryNodeDialog::BtnExitClick() { close(); }

} // namespace polan
