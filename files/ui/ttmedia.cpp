/*
 * Lets the user tick network types in a modal list and turns the ticks into a filter text.
 * choose() refills the list from network_names() with the ticks that media_checks() reads from the
 * given filter, runs the dialog and packs the final ticks with media_filter(). The row number ties
 * it all together: row i of the list, element i of the tick array and network_colour(i) stand for
 * the same network type, so the items must stay in the order of network_names().
 */
#include "files/ui/ttmedia.h"

#include "files/options_dialog/option_grids.h"
#include "files/styles/drawing_styles.h"
#include "files/ui/option_grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// An item: a swatch of the network type's pipe colour, then its name, on white (navy
// while selected).
class MediaItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The extra 20 pixels make room for the swatch that paint() puts between the check box and
        // the name. The height of 17 holds the 14-pixel box with its 1-pixel offset.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 20, 17};
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem check = option;
        initStyleOption(&check, index);
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, selected ? QColor(Qt::darkBlue) : QColor(Qt::white));
        QStyleOptionButton box;
        box.rect = QRect(r.left() + 2, r.top() + 1, 14, 14);
        box.state = QStyle::State_Enabled
                    | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        option.widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        // In a row starting at x = 0 the check box covers 2 to 15, the swatch 22 to 31, and the
        // name starts at 35.
        const QRect swatch(r.left() + 22, r.top() + 3, 10, r.height() - 6);
        painter->fillRect(swatch, network_colour(index.row()));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->drawText(QRect(swatch.right() + 4, r.top() - 1, r.width(), r.height()), Qt::AlignVCenter,
                          index.data().toString());
    }
};

} // namespace

TtMedia::TtMedia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tMedia"));
    setWindowTitle(QStringLiteral("Media"));
    clb_Media = new QListWidget(this);
    clb_Media->setObjectName(QStringLiteral("clb_Media"));
    clb_Media->setItemDelegate(new MediaItemDelegate(clb_Media));
    cb_CheckAll = new QCheckBox(QStringLiteral("Zaznacz/odznacz wszystkie"), this);
    cb_CheckAll->setObjectName(QStringLiteral("cb_CheckAll"));
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_Cancel);
    buttons->addWidget(b_OK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(clb_Media);
    layout->addWidget(cb_CheckAll);
    layout->addLayout(buttons);
    connect(cb_CheckAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < clb_Media->count(); ++i)
            clb_Media->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(260, 240);
}

std::optional<QString> TtMedia::choose(const QString &filter)
{
    clb_Media->clear();
    const QStringList names = network_names();
    const auto checks = media_checks(filter);
    // The second bound keeps i inside the tick array should there be more names than media_count.
    for (int i = 0; i < names.size() && i < media_count; ++i) {
        auto *item = new QListWidgetItem(names[i], clb_Media);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checks[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // With no items there is nothing to pack, so OK gives an empty filter, which differs from the
    // nullopt of Cancel.
    if (clb_Media->count() == 0)
        return QString();
    // Zero-initialised, so that types beyond the end of the list count as not ticked.
    std::array<bool, media_count> ticked{};
    for (int i = 0; i < clb_Media->count() && i < media_count; ++i)
        ticked[size_t(i)] = clb_Media->item(i)->checkState() == Qt::Checked;
    return media_filter(ticked);
}
