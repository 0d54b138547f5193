#include "platform/ui/screen_fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QMargins>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

namespace polan::ui {
namespace {

// Characters a drop-down asks room for; wider layouts still stretch it.
constexpr int ComboCharacters = 16;

constexpr char CentredUntilShown[] = "polanCentredUntilShown";
// The frame's margins the window was last fitted with.
constexpr char FittedFrame[] = "polanFittedFrame";

// Events after which a window's frame may have changed: Qt learns the frame's parts as
// the window system adds them, the last ones by the time of a layout pass.
bool movesFrame(QEvent::Type type)
{
    return type == QEvent::Resize || type == QEvent::Move || type == QEvent::WindowActivate || type == QEvent::LayoutRequest;
}

bool fitsIn(const QSize &size, const QSize &area)
{
    return size.width() <= area.width() && size.height() <= area.height();
}

QRect freeArea(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// Borders and a title bar, about.
constexpr QMargins UsualFrame(8, 40, 8, 8);

// The frame as Qt knows it. Qt may have asked the window system while the frame was
// still being made (a busy machine) and keep a frame smaller than the window: a usual
// frame stands in for it, so that the title bar still comes onto the screen.
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (!frame.contains(inner))
        return UsualFrame;
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Fitted before the window system framed it, or since its frame changed: the frame's
// parts Qt learns later (a title bar) may stand past the screen's edge.
bool frameChangedSinceFitted(const QWidget *window)
{
    const QVariant fitted = window->property(FittedFrame);
    return !fitted.isValid() || fitted.value<QMargins>() != frameMargins(window);
}

void fitWindow(QWidget *window)
{
    const QRect area = freeArea(window);
    const QMargins frame = frameMargins(window);
    const QSize most = area.size().shrunkBy(frame);
    if (window->width() > most.width() || window->height() > most.height()) {
        window->setMinimumSize(window->minimumSize().boundedTo(most));
        window->resize(window->size().boundedTo(most));
    }
    QRect placed = window->geometry().marginsAdded(frame);
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    // Qt places a window by the frame it knows (pos()), which may not be the frame above.
    const QPoint inner = placed.topLeft() + QPoint(frame.left(), frame.top());
    if (inner != window->geometry().topLeft())
        window->move(inner - (window->geometry().topLeft() - window->pos()));
    window->setProperty(FittedFrame, QVariant::fromValue(frame));
}

// The window was sized and placed before its frame was known: framed, it may stand
// past the screen's edge by the frame (the title bar above the screen, or hiding the
// buttons at the bottom). Qt may learn the frame only by the time the window is
// activated, after it stands on screen, and the window system may move it once more.
// A window the user moves keeps its frame and stays where it is put, partly past the
// screen's edge if so, but never with its title bar above the screen, out of reach.
bool needsFitting(const QWidget *window)
{
    const QRect area = freeArea(window);
    const QRect framed = window->geometry().marginsAdded(frameMargins(window));
    return frameChangedSinceFitted(window) || !fitsIn(framed.size(), area.size()) || framed.top() < area.top();
}

// A window opened as its opener shows itself (the log-in window over the main window)
// would be centred over where the opener stood before the window system placed it.
bool opensOverItsOpener(const QWidget *window)
{
    const QWidget *opener = window->parentWidget();
    return opener && opener->window()->windowHandle() && opener->window()->windowHandle()->isVisible();
}

bool isPlacedWindow(const QWidget *window)
{
    return !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
           && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// A window of its own (no opener to stand over) the program has not placed opens in the
// middle of the screen's free area, not wherever the window system puts it.
void centreOnScreen(QWidget *window)
{
    const QRect area = freeArea(window);
    const QSize border = window->frameGeometry().size() - window->size();
    QRect placed(QPoint(), window->size() + border);
    placed.moveCenter(area.center());
    window->move(placed.topLeft());
    // Placed until it stands on the screen, so a dialog does not centre itself over its
    // opener again; unplaced once shown, so centred anew at its next show.
    window->setProperty(CentredUntilShown, true);
}

void widenPopup(QWidget *popup, QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    const int scrollBar = view->verticalScrollBar()->isVisible() ? view->verticalScrollBar()->width() : 0;
    const int needed = view->sizeHintForColumn(0) + scrollBar
                       + 2 * popup->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2 * view->frameWidth();
    const QRect area = freeArea(combo);
    const int width = std::min(std::max(popup->width(), needed), area.width());
    QRect geometry = popup->geometry();
    geometry.setWidth(width);
    if (geometry.right() > area.right())
        geometry.moveRight(area.right());
    popup->setGeometry(geometry);
}

// Qt's own file dialog opens with its places list and date column too narrow for
// Chinese names and dates; widen them (never narrow) to what they hold, within the screen.
void fitFileDialog(QFileDialog *dialog)
{
    const QRect area = freeArea(dialog);
    const QSize comfortable = QSize(760, 480).boundedTo(area.size() - QSize(40, 60));
    if (dialog->width() < comfortable.width() || dialog->height() < comfortable.height())
        dialog->resize(dialog->size().expandedTo(comfortable));
    auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth()
                           + (places->verticalScrollBar()->isVisible() ? places->verticalScrollBar()->width() : 0) + 8;
        QList<int> sizes = splitter->sizes();
        if (sizes[0] < needed && sizes[0] + sizes[1] > 2 * needed) {
            sizes[1] -= needed - sizes[0];
            sizes[0] = needed;
            splitter->setSizes(sizes);
        }
    }
    // The folder's entries arrive after the dialog shows.
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (details && model) {
        const auto widen = [details] {
            QHeaderView *header = details->header();
            for (int column = 1; column < header->count(); ++column)
                header->resizeSection(column,
                                      std::max(header->sectionSize(column),
                                               static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column)));
        };
        widen();
        QObject::connect(model, &QFileSystemModel::directoryLoaded, details, widen, Qt::QueuedConnection);
    }
}

class ScreenFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Polish) {
            if (auto *combo = qobject_cast<QComboBox *>(widget);
                combo && combo->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(ComboCharacters);
                combo->view()->setTextElideMode(Qt::ElideNone);
            }
        } else if (event->type() == QEvent::Show && widget->isWindow()) {
            // The list places its pop-up as it shows it; widen it once that is done.
            if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget()))
                QMetaObject::invokeMethod(
                    widget, [widget, combo] { widenPopup(widget, combo); }, Qt::QueuedConnection);
            else if (isPlacedWindow(widget)) {
                if (auto *files = qobject_cast<QFileDialog *>(widget))
                    fitFileDialog(files);
                if (!opensOverItsOpener(widget) && !widget->testAttribute(Qt::WA_Moved))
                    centreOnScreen(widget);
                fitWindow(widget);
            }
        } else if (event->type() == QEvent::ShowToParent && widget->property(CentredUntilShown).toBool()) {
            widget->setProperty(CentredUntilShown, QVariant());
            widget->setAttribute(Qt::WA_Moved, false);
        } else if (movesFrame(event->type()) && widget->isWindow() && widget->isVisible() && isPlacedWindow(widget)
                   && needsFitting(widget)) {
            fitWindow(widget);
        }
        return false;
    }
};

} // namespace

void sizeLargeWindow(QWidget *window, const QSize &wanted)
{
    window->resize(wanted);
    if (!QRect(QPoint(), freeArea(window).size()).contains(QRect(QPoint(), wanted.grownBy(UsualFrame))))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

QObject *keepWindowsOnScreen(QApplication &app)
{
    auto *filter = new ScreenFit(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace polan::ui
