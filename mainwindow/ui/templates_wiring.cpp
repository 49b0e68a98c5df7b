#include "mainwindow/ui/templates_wiring.h"

#include "costs/zestawienie_materialow.h"

#include "core/state/form1_state.h"
#include "mainwindow/ui/tform1.h"
#include "templates/document_template.h"
#include "templates/ui/ttskojarzone.h"

#include <QAction>
#include <QMenu>

TemplatesWiring::TemplatesWiring(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), tskojarzone_(new Ttskojarzone(&form))
{
    connect(tskojarzone_, &Ttskojarzone::listing_about_to_start, this, [this] {
        if (QAction *make = form_.action(QStringLiteral("a_DrawMake")))
            make->trigger();
        zestawienie_materialow(0);
    });
    connect(tskojarzone_, &Ttskojarzone::document_made, this, [this] { form_.sync_from_state(); });
    connect(form_.action(QStringLiteral("a_Templates")), &QAction::triggered, this, &TemplatesWiring::templates);
    const QList<QAction *> items = form_.menu(QStringLiteral("pm_rec_skojarzone"))->actions();
    for (int i = 0; i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this, [this, i] { recent(i); });
}

void TemplatesWiring::templates() { tskojarzone_->exec(); }

void TemplatesWiring::recent(int index)
{
    const QString path = Form1.pm_rec_skojarzone.Hints[std::size_t(index)];
    if (path.isEmpty())
        return;
    generuj(path);
    form_.sync_from_state();
}
