#pragma once
// The main window: the register of contracts. Its first showing runs the log-in.
#include <QMainWindow>

class QLabel;
class QTimer;

namespace polan {

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    QTimer *Timer1;
    QTimer *Timer3;

    QString statusPanel(int index) const;
    bool loggedIn() const { return m_loggedIn; }

    void FormShow();
    void Timer1Timer();
    bool FormCloseQuery();
    void Menu_likaiClick();
    void Menu_reloginClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setStatusPanel(int index, const QString &text);
    void applyCaption();

    QLabel *m_panels[6];
    bool m_shown = false;
    bool m_loggedIn = false;
};

extern TfrmMain *frmMain;

// "星期日" ... "星期六"
QString weekdayName(const QDate &date);

} // namespace polan
