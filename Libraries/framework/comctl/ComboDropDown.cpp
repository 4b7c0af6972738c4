#include "framework/comctl/ComboDropDown.h"

#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// Items that the combo box's owner draws: each row is the picture it made.
class OwnerDrawnItems : public QStyledItemDelegate {
public:
    OwnerDrawnItems(int height, std::vector<int> heights, std::function<QImage(int, QSize, bool)> draw, QObject* parent)
        : QStyledItemDelegate(parent), height_(height), heights_(std::move(heights)), draw_(std::move(draw))
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto row = static_cast<size_t>(index.row());
        return QSize(option.rect.width(), row < heights_.size() ? std::max(heights_[row], 1) : height_);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QImage picture = draw_(index.row(), option.rect.size(), option.state & QStyle::State_Selected);
        if (!picture.isNull())
            painter->drawImage(option.rect.topLeft(), picture);
    }

private:
    int height_;
    std::vector<int> heights_;
    std::function<QImage(int, QSize, bool)> draw_;
};

class DropDownList : public QListWidget {
public:
    explicit DropDownList(QWidget* owner) : QListWidget(owner)
    {
        setWindowFlags(Qt::Popup);
        setMouseTracking(true);
        setUniformItemSizes(true);
        defaultDelegate_ = itemDelegate();
        connect(this, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) { setCurrentItem(item); });
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Finish(row(item)); });
    }

    // Takes the items and the way they are drawn; Present shows them.
    void Fill(ComboDropDownRequest& request)
    {
        onClosed_ = std::move(request.onClosed);
        if (QAbstractItemDelegate* old = itemDelegate(); old && old->parent() == this && old != defaultDelegate_)
            old->deleteLater();
        setUniformItemSizes(request.itemHeights.empty());
        setItemDelegate(request.drawItem ? new OwnerDrawnItems(std::max(request.itemHeight, 1), request.itemHeights,
                                                               request.drawItem, this)
                                         : defaultDelegate_);
        clear();
        for (const std::wstring& text : request.items)
            addItem(QString::fromStdWString(text));
        if (request.current >= 0 && request.current < count())
            setCurrentRow(request.current);
    }

    void Present()
    {
        finished_ = false;
        show();
        raise();
        setFocus(Qt::PopupFocusReason);
    }

    // Runs the closing callback once per opening.
    void Finish(int index)
    {
        if (finished_)
            return;
        finished_ = true;
        auto callback = std::move(onClosed_);
        onClosed_ = nullptr;
        hide();
        if (callback)
            callback(index);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_F4:
            Finish(-1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Finish(currentRow());
            return;
        default:
            QListWidget::keyPressEvent(event);
        }
    }
    void hideEvent(QHideEvent* event) override
    {
        QListWidget::hideEvent(event);
        Finish(-1); // a click outside closes the popup
    }

private:
    std::function<void(int)> onClosed_;
    QAbstractItemDelegate* defaultDelegate_ = nullptr;
    bool finished_ = true;
};

DropDownList* ListOf(HWND combo, bool create)
{
    auto e = WindowTable::Find(combo);
    if (!e || !e->host)
        return nullptr;
    auto* list = e->host->findChild<DropDownList*>(QString(), Qt::FindDirectChildrenOnly);
    if (!list && create)
        list = new DropDownList(e->host);
    return list;
}

} // namespace

void ShowComboDropDown(HWND combo, ComboDropDownRequest request)
{
    DropDownList* list = ListOf(combo, true);
    if (!list)
        return;
    RECT r{};
    GetWindowRect(combo, &r);
    list->Fill(request);
    // At least the visible count of rows (all when fewer), else the height
    // the template gave; never taller than every item.
    int all = 0;
    int shown = 0;
    const int wanted = std::max(1, request.visibleRows);
    for (int row = 0; row < list->count(); ++row) {
        const int height = std::max(list->sizeHintForRow(row), 1);
        all += height;
        if (row < wanted)
            shown += height;
    }
    int height = std::min(std::max(shown, request.dropHeight), all);
    if (height <= 0)
        height = list->fontMetrics().height() + 2; // an empty list still shows one row
    list->setGeometry(r.left, r.bottom, std::max({static_cast<int>(r.right - r.left), request.width, 40}),
                      height + 2 * list->frameWidth());
    list->Present();
}

void HideComboDropDown(HWND combo)
{
    if (DropDownList* list = ListOf(combo, false))
        list->Finish(-1);
}

bool IsComboDroppedDown(HWND combo)
{
    DropDownList* list = ListOf(combo, false);
    return list && list->isVisible();
}

RECT ComboDropDownRect(HWND combo)
{
    DropDownList* list = ListOf(combo, false);
    if (!list || !list->isVisible())
        return RECT{};
    const QRect r = list->geometry();
    return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
