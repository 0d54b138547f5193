/*
 * Builds the find dialog from a text field, a column drop-down whose item data is a field name,
 * and two buttons. The find button only emits findRequested with the text and the chosen item's
 * data, and the grid does the search. setColumns can run again when the columns change.
 */
#include "platform/ui/find_dialog.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace polan::ui {

FindDialog::FindDialog(QWidget *parent) : QDialog(parent), m_text(new QLineEdit(this)), m_column(new QComboBox(this))
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    m_text->setObjectName(QStringLiteral("EdtFindText"));
    m_column->setObjectName(QStringLiteral("CmbFindColumn"));
    auto *findNext = new QPushButton(QStringLiteral("查找下一个"), this);
    findNext->setObjectName(QStringLiteral("BtnFindNext"));
    // As the default button, it is pressed by Enter in the text field.
    findNext->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BtnClose"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("查找内容："), m_text);
    fields->addRow(QStringLiteral("查找范围："), m_column);
    auto *buttons = ui::buttonRow({findNext, close});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(findNext, &QPushButton::clicked, this,
            [this] { emit findRequested(m_text->text(), m_column->currentData().toString()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void FindDialog::setColumns(const QVector<QPair<QString, QString>> &columns)
{
    // The chosen field is read before clear(). If it has gone, findData returns -1 and qMax turns
    // that into 0, which selects all columns.
    const QString chosen = m_column->currentData().toString();
    m_column->clear();
    m_column->addItem(QStringLiteral("全部列"), QString());
    for (const auto &c : columns)
        m_column->addItem(c.first, c.second);
    m_column->setCurrentIndex(qMax(0, m_column->findData(chosen)));
}

} // namespace polan::ui
