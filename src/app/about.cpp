/*
 * Builds the About dialog: a banner across the top, the product line in bold, and clickable rows
 * for the maker's web address and two mail addresses taken from MakerLinks. Rows whose link is
 * empty are hidden, and the mail caption shows while either address is present. Clicking the web
 * label opens the address with the desktop. Clicking a mail label starts a new mail to the text it
 * shows, with a fixed enquiry subject. The close button accepts the dialog, and the layout fixes
 * the window to its contents' size.
 */
#include "app/about.h"

#include "app/banner.h"
#include "app/product_links.h"
#include "platform/shell/desktop.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace polan {
namespace {
// Blue, underlined, with a hand cursor; a left click runs the handler.
class LinkLabel : public QLabel
{
public:
    // The handler is moved in and kept for the label's lifetime.
    LinkLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline;"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a left release still inside the label runs the handler, so pressing and dragging
        // off it cancels the click. The handler is passed to ui::guarded.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            ui::guarded(m_onClick);
    }

private:
    std::function<void()> m_onClick;
};

// A plain label with the object name given.
QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A new mail to the address, with the product's enquiry as its subject.
void writeMailTo(const QString &address)
{
    // The subject follows ?subject= in the mailto link, so the mail program opens a new message
    // already titled with the enquiry.
    shell::openWithDesktop(QStringLiteral("mailto:") + address + QStringLiteral("?subject=")
                           + QStringLiteral("咨询有关“珀澜合同管理系统软件”事项！"));
}
} // namespace

Tfrmabout::Tfrmabout(QWidget *parent, const MakerLinks &links) : ui::Form(parent), m_links(links)
{
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(QStringLiteral("关于本软件"));

    // The banner is 420 by 90 in window units, and it sets the dialog's width.
    constexpr int Width = 420;
    Image1 = newBanner(QSize(Width, 90), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1 = namedLabel(QStringLiteral("珀澜合同管理系统 (单机版) V2.2"), "Label1", this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = namedLabel(QStringLiteral("网    址："), "Label2", this);
    // The label shows the web address itself, and its click opens that same address.
    Label3 = new LinkLabel(
        m_links.web, [this] { Label3Click(); }, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = namedLabel(QStringLiteral("电子邮件："), "Label4", this);
    Label5 = new LinkLabel(
        m_links.serviceMail, [this] { Label5Click(); }, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label10 = new LinkLabel(
        m_links.salesMail, [this] { Label10Click(); }, this);
    Label10->setObjectName(QStringLiteral("Label10"));
    BitBtn2 = new QPushButton(QStringLiteral("关  闭(&X)"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *contacts = new QGridLayout;
    contacts->setContentsMargins(24, 0, 24, 0);
    contacts->setColumnStretch(1, 1);
    // The product line spans both columns of row 0. Captions sit in column 0 and links in column
    // 1, which alone stretches.
    contacts->addWidget(Label1, 0, 0, 1, 2);
    contacts->addWidget(Label2, 1, 0);
    contacts->addWidget(Label3, 1, 1);
    contacts->addWidget(Label4, 2, 0);
    contacts->addWidget(Label5, 2, 1);
    // The sales mail takes row 3 under the service mail and has no caption of its own; 电子邮件 in row
    // 2 covers both.
    contacts->addWidget(Label10, 3, 1);
    Label2->setVisible(!m_links.web.isEmpty());
    Label3->setVisible(!m_links.web.isEmpty());
    // The mail caption stays visible while either address is set, so a lone sales address still
    // has its caption.
    Label4->setVisible(!m_links.serviceMail.isEmpty() || !m_links.salesMail.isEmpty());
    Label5->setVisible(!m_links.serviceMail.isEmpty());
    Label10->setVisible(!m_links.salesMail.isEmpty());

    auto *buttons = ui::buttonRow({BitBtn2});
    buttons->setContentsMargins(0, 0, 12, 12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    layout->addLayout(contacts);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized, so hidden
    // rows shrink it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmabout::Label3Click() { shell::openWithDesktop(m_links.web); }
// The address mailed is the label's text, which is the link given at construction.
void Tfrmabout::Label5Click() { writeMailTo(Label5->text()); }
void Tfrmabout::Label10Click() { writeMailTo(Label10->text()); }

} // namespace polan
