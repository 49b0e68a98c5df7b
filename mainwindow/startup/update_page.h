#pragma once
#include <QString>
#include <QUrl>

// The program's version as the update page knows it.
inline const QString program_version = QStringLiteral("2026.08");

// The maker's page that tells whether a newer version exists: "index.php" with the query
// "tresc=vers&nr=" and the version.
QUrl update_page_url(const QString &version = program_version);
