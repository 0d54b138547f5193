#pragma once
// The two batch windows: set the category or the responsible department of every
// contract selected in the register, in one transaction.
#include "platform/ui/form.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace polan {
namespace ui {
class ButtonEdit;
class DataGrid;
} // namespace ui

enum class BatchField { Category, Department };

class BatchEditWindow : public ui::Form
{
    Q_OBJECT
public:
    BatchEditWindow(QWidget *parent, ui::DataGrid *grid, const QString &caption, const QString &fieldCaption,
                    QWidget *field);

    QLabel *Lblhtcount;
    QPushButton *BtnSave;
    QPushButton *BtnExit;

    void BtnSaveClick();

protected:
    void FormClose() override;
    QWidget *fieldWidget() const { return m_field; }
    virtual QString value() const = 0;
    // Refuses an unusable value with its message; true when it may be written.
    virtual bool acceptValue(const QString &value) = 0;
    virtual QString question(const QString &value) const = 0;
    virtual QString column() const = 0;
    virtual QString successText() const = 0;

private:
    ui::DataGrid *m_grid;
    QWidget *m_field;
};

class Tfrmedithtflbatch : public BatchEditWindow
{
    Q_OBJECT
public:
    Tfrmedithtflbatch(QWidget *parent, ui::DataGrid *grid);
    ui::ButtonEdit *Edthtfl;
    void EdthtflButtonClick();

protected:
    QString value() const override;
    bool acceptValue(const QString &value) override;
    QString question(const QString &value) const override;
    QString column() const override { return QStringLiteral("htfl"); }
    QString successText() const override { return QStringLiteral("合同分类批量修改成功！"); }
};

class Tfrmeditzrbmbatch : public BatchEditWindow
{
    Q_OBJECT
public:
    Tfrmeditzrbmbatch(QWidget *parent, ui::DataGrid *grid);
    QComboBox *Cmbzrbm;
    void CmbzrbmExit();

protected:
    void FormShow() override;
    QString value() const override;
    bool acceptValue(const QString &value) override;
    QString question(const QString &value) const override;
    QString column() const override { return QStringLiteral("zrbm"); }
    QString successText() const override { return QStringLiteral("责任部门批量修改成功！"); }
};

std::unique_ptr<BatchEditWindow> makeBatchEditWindow(BatchField field, QWidget *parent, ui::DataGrid *grid);

} // namespace polan
