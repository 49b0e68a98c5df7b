// The program as shipped, on the sample project: the first start puts the calculation
// scheme, the position library, the price catalogue and the templates into the
// configuration folder; "Utwórz" in the estimate window prices the whole bill of materials
// from them at plausible prices; every shipped template makes a document that other
// programs read.
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/records/pozycje_bez_ceny.h"
#include "costs/tkosztorys_state.h"
#include "costs/ui/tkosztorys.h"
#include "mainwindow/editing/ui/twarnings.h"
#include "external_tools_support.h"
#include "platform/cp1250.h"
#include "platform/profile_file.h"
#include "program_home_support.h"
#include "templates/open_project/document_template.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>


namespace {

// Saves a picture for the documentation when TRASOMAT_SCREENSHOTS names a folder.
void keep_picture(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(folder + "/" + name + ".png");
}

// The share of pixels of a page that are not near white.
double ink(const QImage &page)
{
    qint64 dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160)
                ++dark;
    return page.isNull() ? 0.0 : double(dark) / (double(page.width()) * page.height());
}

// The unit net price of a position in złoty.
double unit_price(const koszt_pozycja &p) { return p.ilosc > 0 ? p.wartosc.netto / 100.0 / p.ilosc : 0.0; }

} // namespace

class ShippedEstimateTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void utworzPricesTheSampleProjectFromTheShippedData();
    void everyShippedTemplateMakesADocument();
    void everyShippedDocumentOpensInTheOffice();
    void aPositionWithoutAPriceIsMarkedInThePricedDocument();

private:
    // A document made from a shipped template: `readable` is what other programs are given
    // (a UTF-8 copy of an HTML document, the document itself otherwise).
    struct Document {
        QString template_name, name, output, readable, warnings;
        QByteArray bytes;
        bool made = false;
    };
    // Generates the sample's estimate and fills every shipped template; a failure is
    // reported and leaves the list empty.
    QList<Document> make_documents();

    // Opens the estimate window from the main window and presses its "Utwórz".
    TtKosztorys *generate();

    RunningProgram program_;
};

void ShippedEstimateTest::init()
{
    QVERIFY(program_.home.enter());
    QVERIFY(program_.start({program_.home.project()}));
}

void ShippedEstimateTest::cleanup() { program_.leave(); }

TtKosztorys *ShippedEstimateTest::generate()
{
    program_.form->action("a_Calculation")->trigger();
    auto *window = program_.form->findChild<TtKosztorys *>();
    if (!window || !QTest::qWaitForWindowExposed(window, window_waits::window_ms))
        return nullptr;
    QWidget *button = window->tools->widgetForAction(window->a_CalcMake);
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    return window;
}

void ShippedEstimateTest::utworzPricesTheSampleProjectFromTheShippedData()
{
    const ProgramHome &home = program_.home;
    for (const char *name : {"calculation_scheme.ini", "knrw.ini", "catalog.rms", "templates/kosztorys.wzr",
                             "templates/kosztorys_slepy.wzr"})
        QVERIFY2(QFileInfo::exists(home.config(name)), name);

    TtKosztorys *window = generate();
    QVERIFY(window);
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), size_t(1));
    for (const error_spec &e : lista_bledow)
        QVERIFY2(e.kod != QChar('k'), qPrintable("no library position for " + e.tekst));
    QVERIFY2(tKosztorys.lista_zignorowanych.isEmpty(), qPrintable(tKosztorys.lista_zignorowanych.join(", ")));
    for (const auto &m : home.ui->fake.messages)
        QVERIFY2(m.kind != "error" && m.kind != "warning", qPrintable(m.text));

    const kosztorys &estimate = kosztorysy_projektu.otwarte_kosztorysy[0];
    QVERIFY(estimate.elementy.size() >= 5);
    QMap<QString, double> prices; // unit net prices by position key
    for (const koszt_element &element : estimate.elementy) {
        QVERIFY2(!element.pozycje.empty(), qPrintable("empty element " + element.opis));
        for (const koszt_pozycja &p : element.pozycje) {
            QVERIFY2(!p.materialy.empty(), qPrintable("no components in " + p.klucz));
            for (const koszt_material &m : p.materialy) {
                const QString where = p.klucz + ": " + m.mat.nazwa;
                QVERIFY2(m.mat.nazwa != QString::fromUtf8("Materiał") && m.mat.nazwa != "Robocizna" &&
                             m.mat.nazwa != QString::fromUtf8("Sprzęt"),
                         qPrintable(where + " is not in the catalogue"));
                QVERIFY2(m.cena > 0 && m.naklad > 0, qPrintable(where));
            }
            QVERIFY2(p.wartosc.netto > 0, qPrintable(p.klucz));
            prices[p.klucz] = unit_price(p);
        }
    }

    // Pipes by diameter (PLN per metre) and manholes by size (PLN each), net.
    const struct {
        const char *key;
        double low, high;
    } bands[] = {
        {"Rura PVC-U 200", 60, 130},         {"Rura PVC-U 250", 90, 180},
        {"Rura PP 300", 120, 240},           {"Rura PP 400", 200, 380},
        {"Rura PE100 110", 30, 85},          {"Rura PE100 160", 50, 130},
        {"studzienka fi 400", 1200, 3000},   {"studzienka fi 600", 2000, 4800},
        {"studzienka fi 1000", 3000, 7000},  {"studzienka fi 1200", 4000, 9500},
    };
    for (const auto &b : bands) {
        QVERIFY2(prices.contains(b.key), b.key);
        const double price = prices[b.key];
        QVERIFY2(price >= b.low && price <= b.high, qPrintable(QString("%1: %2 PLN").arg(b.key).arg(price)));
    }
    // The whole network, everything included, per metre of its length.
    const double per_metre = estimate.wartosc.netto / 100.0 / biezacy_projekt.stat_projektu[8]; // the project length
    qInfo("net %.2f PLN over %.1f m of network: %.2f PLN/m; %d elements", estimate.wartosc.netto / 100.0,
          double(biezacy_projekt.stat_projektu[8]), per_metre, int(estimate.elementy.size()));
    QVERIFY2(per_metre >= 250 && per_metre <= 1200, qPrintable(QString("%1 PLN/m").arg(per_metre)));

    // The tree shows the elements with their positions.
    QCOMPARE(window->tv_koszt->topLevelItemCount(), int(estimate.elementy.size()));
    window->resize(1100, 700);
    window->tv_koszt->expandAll();
    keep_picture(window->grab().toImage(), "estimate-window-sample");
}

QList<ShippedEstimateTest::Document> ShippedEstimateTest::make_documents()
{
    QList<Document> documents;
    if (!generate()) {
        QTest::qFail("the estimate was not generated", __FILE__, __LINE__);
        return documents;
    }
    const QFileInfoList templates =
        QDir(program_.home.config("templates")).entryInfoList({"*.wzr"}, QDir::Files, QDir::Name);
    if (templates.size() < 7) {
        QTest::qFail(qPrintable(QString("only %1 templates shipped").arg(templates.size())), __FILE__, __LINE__);
        return documents;
    }
    const QString work = program_.home.dir->filePath("check");
    QDir().mkpath(work);
    for (const QFileInfo &t : templates) {
        const DocumentResult made = wypelnij_wzorzec(t.filePath(), false);
        Document d;
        d.template_name = t.fileName();
        d.made = made.made;
        d.warnings = made.warnings.join("\n");
        d.output = made.output;
        QFile file(made.output);
        if (file.open(QIODevice::ReadOnly))
            d.bytes = file.readAll();
        d.name = QFileInfo(made.output).completeBaseName();
        if (made.output.endsWith(".htm")) {
            // An HTML copy in UTF-8, which the checker and the office read as a web page.
            d.readable = work + "/" + d.name + ".html";
            QFile utf8(d.readable);
            if (utf8.open(QIODevice::WriteOnly))
                utf8.write(platform::decode_cp1250(d.bytes).replace("windows-1250", "utf-8").toUtf8());
        } else {
            d.readable = made.output;
        }
        documents << d;
    }
    return documents;
}

void ShippedEstimateTest::everyShippedTemplateMakesADocument()
{
    const QList<Document> documents = make_documents();
    QVERIFY(!documents.isEmpty());
    QStringList web_pages;
    for (const Document &d : documents) {
        QVERIFY2(d.made, qPrintable(d.template_name));
        QVERIFY2(d.warnings.isEmpty(), qPrintable(d.warnings));
        QVERIFY2(d.bytes.size() > 500, qPrintable(d.output));
        if (d.output.endsWith(".htm")) {
            const QString text = platform::decode_cp1250(d.bytes);
            QVERIFY2(text.contains("charset=\"windows-1250\""), qPrintable(d.name));
            QVERIFY2(!text.contains("@_"), qPrintable(d.name + ": a tag was left"));
            web_pages << d.readable;
        } else {
            QVERIFY2(d.output.endsWith(".rtf"), qPrintable(d.output));
            QVERIFY2(d.bytes.startsWith("{\\rtf1"), qPrintable(d.name));
        }
    }
    // The HTML checker reads every web page, all checked at once.
    QStringList skipped;
    const QList<external_tools::CheckerRun> checked = external_tools::validate_html_each(web_pages);
    for (qsizetype i = 0; i < checked.size(); ++i) {
        if (checked[i].absent()) {
            QVERIFY2(!external_tools::absence_fails(), checked[i].message().c_str());
            skipped << QString::fromStdString(checked[i].message());
        } else {
            QVERIFY2(checked[i].accepted(), qPrintable(web_pages[i] + ": " + QString::fromStdString(checked[i].message())));
        }
    }
    skipped.removeDuplicates();
    if (!skipped.isEmpty())
        QSKIP(qPrintable("checked without " + skipped.join("; ")));
}

void ShippedEstimateTest::everyShippedDocumentOpensInTheOffice()
{
    // LibreOffice and poppler read every document.
    const external_tools::CheckerRun office_programs = external_tools::programs({"soffice", "pdftoppm"});
    QSKIP_OR_FAIL_IF_CHECKER_ABSENT(office_programs);
    const QString office = QStandardPaths::findExecutable("soffice");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QList<Document> documents = make_documents();
    QVERIFY(!documents.isEmpty());
    const QString work = program_.home.dir->filePath("check");
    QStringList web_pages, rich_texts;
    for (const Document &d : documents)
        (d.output.endsWith(".htm") ? web_pages : rich_texts) << d.readable;
    // One office profile and one run per kind of document (Writer reads the web pages as text
    // documents): starting the office costs more than converting a document.
    const QStringList office_start{"-env:UserInstallation=file://" + work + "/lo-profile", "--headless"};
    const QStringList to_pdf{"--convert-to", "pdf:writer_pdf_Export", "--outdir", work};
    if (!web_pages.isEmpty())
        QVERIFY_CHECKER_ACCEPTS(external_tools::run_program(
            office, office_start + QStringList{"--infilter=HTML (StarWriter)"} + to_pdf + web_pages,
            external_tools::office_seconds));
    if (!rich_texts.isEmpty())
        QVERIFY_CHECKER_ACCEPTS(
            external_tools::run_program(office, office_start + to_pdf + rich_texts, external_tools::office_seconds));
    for (const Document &d : documents) {
        const QString pdf = work + "/" + d.name + ".pdf";
        QVERIFY2(QFileInfo::exists(pdf), qPrintable(pdf));
        QVERIFY_CHECKER_ACCEPTS(external_tools::run_program(
            pdftoppm, {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, work + "/" + d.name + "-page"},
            external_tools::poppler_seconds));
        const QImage page(work + "/" + d.name + "-page.png");
        QVERIFY2(ink(page) > 0.002, qPrintable(d.name + ": the first page is blank"));
        if (d.name == "kosztorys" || d.name == "zestawienie_materialow") {
            const QString prefix = work + "/" + d.name + "-doc";
            QVERIFY_CHECKER_ACCEPTS(external_tools::run_program(
                pdftoppm, {"-png", "-r", "80", "-f", "1", "-l", "2", pdf, prefix}, external_tools::poppler_seconds));
            for (const QString &png : QDir(work).entryList({d.name + "-doc*.png"}, QDir::Files, QDir::Name))
                keep_picture(QImage(work + "/" + png),
                             "document-" + d.name + "-" + png.mid(d.name.size() + 5, png.size() - d.name.size() - 9));
        }
    }
}

// The priced estimate document, made from the shipped template, marks a position that has
// no price and counts it in its summary, while the priced positions carry no mark: one of
// the sample's pipes without a library position (the warnings window still lists it) used
// to print as "Rura PVC-U 200 m 550,00 0,00 0,00" among the priced rows.
void ShippedEstimateTest::aPositionWithoutAPriceIsMarkedInThePricedDocument()
{
    const QString library = program_.home.config("knrw.ini");
    platform::ProfileFile file = platform::ProfileFile::load(library);
    QVERIFY(file.has_section("Rura PVC-U 200"));
    file.erase_section("Rura PVC-U 200");
    QVERIFY(file.save(library));
    // The warnings window, modal, once it shows: its list is read and it is closed.
    QStringList warnings;
    QTimer watcher;
    watcher.setInterval(20);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *window = qobject_cast<TtWarnings *>(QApplication::activeModalWidget());
        if (!window)
            return;
        watcher.stop();
        for (int i = 0; i < window->lb_err->count(); ++i)
            warnings << window->lb_err->item(i)->text();
        window->reject();
    });
    watcher.start();
    QVERIFY(generate());
    QTRY_VERIFY(!warnings.isEmpty());
    QVERIFY2(warnings.filter("brak pozycji").filter("Rura PVC-U 200").size() == 1, qPrintable(warnings.join("\n")));

    const DocumentResult made = wypelnij_wzorzec(program_.home.config("templates/kosztorys.wzr"), false);
    QVERIFY(made.made);
    QFile document(made.output);
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QString text = platform::decode_cp1250(document.readAll());
    QCOMPARE(text.count(QString::fromUtf8(">bez ceny<")), 1);
    QVERIFY(text.contains(QString::fromUtf8("<td>Rura PVC-U 200 <span class=\"bc\">bez ceny</span></td>")));
    QCOMPARE(text.count(QString::fromUtf8("<p class=\"bc\">1 pozycja bez ceny</p>")), 2);

    // Every position without its price: each is marked, and the summary counts them all.
    int positions = 0;
    for (const koszt_element &element : kosztorysy_projektu.otwarte_kosztorysy.at(0).elementy)
        positions += int(element.pozycje.size());
    QVERIFY(positions > 20);
    // "Zeruj" and the document made anew over the first one: both questions answered Yes.
    program_.home.ui->fake.answers = {platform::Answer::Yes, platform::Answer::Yes};
    auto *window = program_.form->findChild<TtKosztorys *>();
    window->a_CalcZero->trigger();
    const DocumentResult zeroed = wypelnij_wzorzec(program_.home.config("templates/kosztorys.wzr"), false);
    QVERIFY(zeroed.made);
    QFile again(zeroed.output);
    QVERIFY(again.open(QIODevice::ReadOnly));
    const QString all = platform::decode_cp1250(again.readAll());
    QCOMPARE(all.count(QString::fromUtf8(">bez ceny<")), positions);
    QCOMPARE(all.count("<p class=\"bc\">" + tekst_pozycji_bez_ceny(positions) + "</p>"), 2);
}

QTEST_MAIN(ShippedEstimateTest)
#include "shipped_estimate_test.moc"
