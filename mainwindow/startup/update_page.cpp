#include "mainwindow/startup/update_page.h"

#include <QUrlQuery>

namespace {
// The maker's web server (the .example domain stands until the real address is known).
const QString update_server = QStringLiteral("https://www.trasomat.example/");
} // namespace

QUrl update_page_url(const QString &version)
{
    QUrl url(update_server + QStringLiteral("index.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("tresc"), QStringLiteral("vers"));
    query.addQueryItem(QStringLiteral("nr"), version);
    url.setQuery(query);
    return url;
}
