#pragma once
// The About box: the product line, and links to the maker's web site and mail (the
// lines of links the maker has not published are left out).
#include "app/product_links.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace polan {

class Tfrmabout : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmabout(QWidget *parent = nullptr, const MakerLinks &links = makerLinks());

private:
    void Label3Click();
    void Label5Click();
    void Label10Click();

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3; // the web address
    QLabel *Label4;
    QLabel *Label5; // the two mail addresses
    QLabel *Label10;
    QPushButton *BitBtn2;
    MakerLinks m_links;
};

} // namespace polan
