/*
 * Declares BatchEditWindow, which owns the shared layout, the count label and the OK flow. It
 * leaves five answers to pure virtuals: the field's value, its check, the confirmation question,
 * the BatchField to write and the success text. Tfrmedithtflbatch and Tfrmeditzrbmbatch each
 * supply a field widget and these five answers, and makeBatchEditWindow returns one of them for a
 * BatchField.
 */
#pragma once
// The two batch windows: set the category or the responsible department of every
// contract selected in the register, in one transaction.
#include "platform/ui/form.h"
#include "register/store/batch_change.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace polan {
namespace ui {
class ButtonEdit;
class DataGrid;
} // namespace ui

class BatchEditWindow : public ui::Form
{
    Q_OBJECT
public:
    // field is placed in the layout and kept as m_field; grid must outlive the window, since its
    // selection is read again on OK.
    BatchEditWindow(QWidget *parent, ui::DataGrid *grid, const QString &caption, const QString &fieldCaption, QWidget *field);

protected:
    // Returns the widget passed to the constructor; each subclass casts it back to the type it
    // created.
    QWidget *fieldWidget() const { return m_field; }
    // The label's text, which is the selection size when the window was built.
    QString selectedCount() const;
    virtual QString value() const = 0;
    // Refuses an unusable value with its message; true when it may be written.
    virtual bool acceptValue(const QString &value) = 0;
    virtual QString question(const QString &value) const = 0;
    // Which column changeContracts writes for the selected rows.
    virtual BatchField field() const = 0;
    virtual QString successText() const = 0;

private:
    void BtnSaveClick();

    QLabel *Lblhtcount;
    QPushButton *BtnSave;
    QPushButton *BtnExit;
    // Read for its selection when the window is built and again on OK.
    ui::DataGrid *m_grid;
    QWidget *m_field;
};

class Tfrmedithtflbatch : public BatchEditWindow
{
    Q_OBJECT
public:
    Tfrmedithtflbatch(QWidget *parent, ui::DataGrid *grid);

protected:
    QString value() const override;
    bool acceptValue(const QString &value) override;
    QString question(const QString &value) const override;
    BatchField field() const override { return BatchField::Category; }
    QString successText() const override { return QStringLiteral("合同分类批量修改成功！"); }

private:
    void EdthtflButtonClick();

    ui::ButtonEdit *Edthtfl;
};

class Tfrmeditzrbmbatch : public BatchEditWindow
{
    Q_OBJECT
public:
    Tfrmeditzrbmbatch(QWidget *parent, ui::DataGrid *grid);

protected:
    void FormShow() override;
    QString value() const override;
    bool acceptValue(const QString &value) override;
    QString question(const QString &value) const override;
    BatchField field() const override { return BatchField::Department; }
    QString successText() const override { return QStringLiteral("责任部门批量修改成功！"); }

private:
    void CmbzrbmExit();

    QComboBox *Cmbzrbm;
};

std::unique_ptr<BatchEditWindow> makeBatchEditWindow(BatchField field, QWidget *parent, ui::DataGrid *grid);

} // namespace polan
