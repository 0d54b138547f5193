#pragma once
// The counterparty editor: adds to and changes the rows of the list window's query
// UniQuery7, so the list shows every save at once. An addition stays open for the
// next counterparty; a change closes after its save.
#include "platform/ui/form.h"

#include <QVector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace polan {

class Tfrmwldwzl_add : public ui::Form
{
    Q_OBJECT
public:
    enum class Mode { Add, Edit };
    explicit Tfrmwldwzl_add(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

    // Fills the sixteen boxes from the current row of UniQuery7.
    void ShowCurrentRecord();
    // The category a new counterparty is filed under.
    void setCategory(const QString &category);

private:
    QLineEdit *Edtdwbh;
    QToolButton *BitBtn1; // proposes a code (add mode only)
    QLineEdit *Edtdwfl;   // changes only through its button, the category picker
    QToolButton *EdtdwflButton;
    QLineEdit *Edtdwmc;
    QLineEdit *Edtpyjm;
    QLineEdit *Edtlxr;
    QLineEdit *Edtlxdh;
    QLineEdit *Edtlxcz;
    QLineEdit *Edtmobile;
    QLineEdit *Edtlxdz;
    QLineEdit *Edtyzbm;
    QLineEdit *Edtdzyj;
    QLineEdit *Edtgsfr;
    QLineEdit *Edtkhyh;
    QLineEdit *Edtyhzh;
    QLineEdit *Edtsh;
    QPlainTextEdit *Edtbz;
    QPushButton *BtnSave;
    QPushButton *BtnExit;
    QPushButton *Btnfirst; // the four navigation buttons: edit mode only
    QPushButton *Btnpre;
    QPushButton *Btnnext;
    QPushButton *Btnlast;

    void BitBtn1Click();
    void EdtdwflButtonClick();
    void EdtdwmcChange();
    void BtnSaveClick();
    void BtnExitClick();

    struct Box
    {
        QWidget *box;
        QString column;
    };

    QLineEdit *edit(const char *name);
    QPushButton *button(const QString &caption, const char *name);
    void layOut();
    void makeButtons();
    void connectHandlers();
    void NextDwbh();

    Mode m_mode;
    QVector<Box> m_boxes; // in the order they are filled from a row
};

} // namespace polan
