#pragma once
// The window "报表设计": the register's nine reports; design one in the report
// designer, or preview it as its print command does, without the right check.
#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace polan {

namespace report {
class Report;
}

class Tfrmreportdesigner : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmreportdesigner(QWidget *parent = nullptr);

private:
    int chosenRow() const;
    void BtnDesignerClick();
    void BtnPreviewClick();

    QLabel *Label1;
    QListWidget *ListBox1;
    QPushButton *BtnDesigner;
    QPushButton *BtnPreview;
    QPushButton *BtnExit;
};

} // namespace polan
