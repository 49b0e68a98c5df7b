#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "external_tools_support.h"
#include "polish_sheet_texts_support.h"
#include "files/open_save/project_open.h"
#include "mainwindow/startup/opened_project.h"
#include "drawing_model/dxf_layer.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/entity_list.h"
#include "files/styles/drawing_styles.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"
#include "platform/profile_file.h"
#include "files/open_save/new_project.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

// "Drukuj..." on the main window over the sample project: the drawing made for printing
// is read back from the drawing file, the print settings dialog lays its pages out, and
// the marked pages go to the printer.
class PrintCommandTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;
    std::optional<platform::ScopedFakePrinter> printer;

    Ttustawienia_wydruku *dialog() const { return form->findChild<Ttustawienia_wydruku *>("tustawienia_wydruku"); }

    // The drawing writer replaced by one that writes a profile-like drawing, so that the
    // printout has pages to lay out whatever the sheets draw.
    static void write_drawing()
    {
        set_drawing_file_writer([](const QString &path, QString *) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(profile_sheet_dxf());
            return true;
        });
    }

    // The preview page of the main window, showing the drawing made from the project.
    void save_preview(const QString &file)
    {
        form->resize(1280, 800);
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Form1State::Page::ts_DrawingPreview)).center());
        QCoreApplication::processEvents(); // the layouts it posted, before the picture
        form->grab().save(file);
    }


    // The program started afresh as a new user starts it: the shipped settings in the
    // configuration folder, in the language `lang`, no printer installed (the printout goes
    // to a PDF file of any paper from A4 to A0).
    void start_fresh(int lang)
    {
        program.leave();
        QVERIFY(program.home.enter());
        QFile settings(program.home.config("trasomat.ini"));
        QFile shipped(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini");
        QVERIFY(shipped.open(QIODevice::ReadOnly) && settings.open(QIODevice::WriteOnly));
        settings.write(shipped.readAll() + "\r\n[inne]\r\nlang=" + QByteArray::number(lang) + "\r\n");
        settings.close();
        printer->fake.names.clear();
        printer->fake.page_ = platform::a4_portrait_300dpi();
        printer->fake.papers = platform::pdf_paper_sizes();
        QVERIFY(program.start({}));
    }

    // A new project of one water main `metres` long, a node every 50 m.
    static void water_main(double metres)
    {
        nowy_projekt();
        odcinek &o = odcinki[0];
        o.nazwa = QString::fromUtf8("Wodociąg magistralny");
        o.networktype = u'w';
        o.wezly.clear();
        for (int i = 0; i * 50.0 <= metres; ++i) {
            wezel w;
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("W%1").arg(i + 1);
            const double ter = 120.0 - i * 0.15 + (i % 3) * 0.2;
            w.ter = w.ter_ef = w.terp_ef = {ter, ter};
            w.dno = {ter - 1.6, ter - 1.6};
            w.zag = {1.6, 1.6};
            w.fi = {160, 160};
            w.mat = QStringLiteral("PE100");
            w.dlug = i * 50.0 < metres ? 50.0 : 0.0;
            o.wezly.push_back(w);
        }
        przelicz(0, false, GridSlot::all());
    }

    // A water main `metres` long (above 0), else the sample project.
    bool open_main_or_sample(double metres)
    {
        if (metres <= 0) {
            if (!otworz(program.home.project()))
                return false;
            po_otwarciu_projektu();
            return true;
        }
        water_main(metres);
        return true;
    }

    // What the print settings dialog showed when it opened on "Drukuj..." (Ctrl+P).
    struct Shown {
        bool seen = false;
        int marked = 0;
        int cells = 0;
        QString paper_scale;
        QString warning;
        bool warning_visible = false;
        std::optional<PageLayout> layout;
        std::optional<PageWindowInput> in;
        Point3D emin, emax; // the drawing's extents before printing widened them
    };

    // Ctrl+P on the main window; `steps` run in the dialog before what it shows is taken,
    // then "Drukuj" prints into `pdf`.
    Shown print_to(const QString &pdf, const std::function<void(Ttustawienia_wydruku &)> &steps = {})
    {
        program.home.ui->fake.file_choices.push_back(pdf);
        Shown shown;
        form->activateWindow();
        // A function with a value cannot QVERIFY: whether the dialog was answered is `seen`.
        const bool answered = window_waits::answer_modal<Ttustawienia_wydruku>(
            [&] { QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier); }, [&](Ttustawienia_wydruku &) {
            Ttustawienia_wydruku *d = dialog();
            if (!d || !QTest::qWaitForWindowExposed(d, window_waits::window_ms))
                return;
            if (steps)
                steps(*d);
            shown.seen = true;
            shown.marked = int(tustawienia_wydruku.marked_pages().size());
            shown.cells = d->sg_kartki->columnCount() * d->sg_kartki->rowCount();
            shown.paper_scale = d->l_PaperScale->text();
            shown.warning = d->l_ScaleWarning->text();
            shown.warning_visible = d->l_ScaleWarning->isVisible();
            if (Form1Drawing.DXF_main) {
                shown.emin = Form1Drawing.DXF_main->emin;
                shown.emax = Form1Drawing.DXF_main->emax;
                shown.layout = uklad_stron(*Form1Drawing.DXF_main);
                shown.in = dane_okien_stron(*Form1Drawing.DXF_main);
            }
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        });
        shown.seen = shown.seen && answered;
        return shown;
    }

    // The pages of a PDF file rendered at `dpi`, in order.
    QList<QImage> pages_of(const QString &pdf, int dpi)
    {
        const QString stem = program.home.config("page");
        for (const QString &old : QDir(program.home.config(QString())).entryList({"page*.png"}))
            QFile::remove(program.home.config(old));
        const external_tools::CheckerRun render = external_tools::run_program(
            "pdftoppm", {"-r", QString::number(dpi), "-png", pdf, stem}, external_tools::poppler_seconds);
        if (!render.accepted()) {
            QTest::qFail(render.message().c_str(), __FILE__, __LINE__);
            return {};
        }
        QList<QImage> pages;
        QDir folder(program.home.config(QString()));
        for (const QString &name : folder.entryList({"page*.png"}, QDir::Files, QDir::Name))
            pages << QImage(folder.filePath(name));
        return pages;
    }

    static int ink(const QImage &page)
    {
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                inked += (page.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
        return inked;
    }

    // The words of each page of a PDF file (poppler's pdftotext): their text and box in
    // millimetres from the sheet's top-left corner.
    struct Word {
        QString text;
        QRectF mm;
    };
    static QList<QList<Word>> words_of(const QString &pdf)
    {
        const QString html = external_tools::run("pdftotext", {"-bbox", pdf, "-"});
        QList<QList<Word>> pages;
        const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        for (const QString &page : html.split(QStringLiteral("<page")).mid(1)) {
            QList<Word> words;
            for (auto m = word.globalMatch(page); m.hasNext();) {
                const auto w = m.next();
                const double k = 25.4 / 72;
                words << Word{w.captured(5), QRectF(QPointF(w.captured(1).toDouble() * k, w.captured(2).toDouble() * k),
                                                    QPointF(w.captured(3).toDouble() * k, w.captured(4).toDouble() * k))};
            }
            pages << words;
        }
        return pages;
    }

private slots:
    void init()
    {
        printer.emplace();
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
    }

    void cleanup()
    {
        program.leave();
        printer.reset();
    }

    // With no printer installed the page layout runs on a PDF page: the dialog opens,
    // says so and prints to a file, every page marked and each cell showing its page.
    void without_a_printer_the_dialog_lays_out_pdf_pages()
    {
        write_drawing();
        bool shown = false;
        QVERIFY(window_waits::answer_modal<Ttustawienia_wydruku>([&] { form->action("a_Print")->trigger(); }, [&](Ttustawienia_wydruku &) {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d, window_waits::window_ms));
            shown = true;
            QCOMPARE(d->l_CurrentPrinter->text(), QStringLiteral("Brak zainstalowanej drukarki: wydruk do pliku PDF"));
            QVERIFY(d->cb_PrintToFile->isChecked());
            QVERIFY(!d->cb_PrintToFile->isEnabled());
            const int cells = d->sg_kartki->columnCount() * d->sg_kartki->rowCount();
            QVERIFY(cells > 1);
            QCOMPARE(int(tustawienia_wydruku.marked_pages().size()), cells);
            int inked = 0;
            for (int c = 0; c < d->sg_kartki->columnCount(); ++c)
                for (int r = 0; r < d->sg_kartki->rowCount(); ++r) {
                    const QImage page = d->sg_kartki->item(r, c)->data(Qt::DecorationRole).value<QPixmap>().toImage();
                    QVERIFY(!page.isNull());
                    for (int y = 0; y < page.height(); ++y)
                        for (int x = 0; x < page.width(); ++x)
                            inked += qAlpha(page.pixel(x, y)) > 0 ? 1 : 0;
                }
            QVERIFY(inked > 100);
            d->reject();
        }));
        QVERIFY(shown);
        QVERIFY(program.home.ui->fake.texts("notice").isEmpty());
    }

    void the_marked_pages_of_the_drawing_print()
    {
        printer->fake.names = {"Laser"};
        write_drawing();
        bool shown = false;
        int cells = 0;
        QVERIFY(window_waits::answer_modal<Ttustawienia_wydruku>([&] { form->action("a_Print")->trigger(); }, [&](Ttustawienia_wydruku &) {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d, window_waits::window_ms));
            shown = true;
            // The 400 mm sheet on the printer's A4 turned landscape: two pages.
            QVERIFY(printer->fake.page().landscape);
            QCOMPARE(d->sg_kartki->columnCount(), 2);
            QCOMPARE(d->l_CurrentPrinter->text(), QStringLiteral("Laser"));
            QVERIFY(d->cb_PrintToFile->isEnabled());
            cells = d->sg_kartki->columnCount() * d->sg_kartki->rowCount();
            // Every page is marked; a click leaves the first one out.
            const QRect first = d->sg_kartki->visualItemRect(d->sg_kartki->item(0, 0));
            QTest::mouseClick(d->sg_kartki->viewport(), Qt::LeftButton, {}, first.center());
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        }));
        QVERIFY(shown);
        QCOMPARE(printer->fake.jobs.size(), size_t(1));
        QCOMPARE(printer->fake.jobs[0].title, QStringLiteral("osiedle.trs"));
        QCOMPARE(int(printer->fake.jobs[0].pages.size()), cells - 1);
        // The settings were written after printing.
        QVERIFY(QFile::exists(program.home.config("trasomat.ini")));
        QVERIFY(platform::ProfileFile::load(program.home.config("trasomat.ini")).has_section("drukowanie"));
    }

    // The sample project's own profile sheet, as the writer draws it from a fresh
    // configuration (the shipped settings), printed with no printer installed: the user
    // names the PDF file (the projects folder is offered first), it holds one page for
    // each page marked in the grid, none of them blank, and the status bar names it.
    void without_a_printer_the_sample_prints_to_a_pdf_file()
    {
        program.leave();
        QVERIFY(program.home.enter());
        QVERIFY(QFile::remove(program.home.config("trasomat.ini")));
        const QString pictures = QString::fromLocal8Bit(qgetenv("TRASOMAT_SCREENSHOTS"));
        if (!pictures.isEmpty()) { // the README's pictures show the Polish sheet
            QFile settings(program.home.config("trasomat.ini"));
            QFile shipped(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini");
            QVERIFY(shipped.open(QIODevice::ReadOnly) && settings.open(QIODevice::WriteOnly));
            settings.write(shipped.readAll() + "\r\n[inne]\r\nlang=1\r\n");
        }
        QVERIFY(program.start({}));
        QVERIFY(otworz(program.home.project()));
        if (!pictures.isEmpty())
            save_preview(pictures + "/new-configuration-preview.png");
        const QString pdf = program.home.dir->filePath("docs/profil.pdf");
        program.home.ui->fake.file_choices.push_back(pdf);
        int marked = 0;
        QVERIFY(window_waits::answer_modal<Ttustawienia_wydruku>([&] { form->action("a_Print")->trigger(); }, [&](Ttustawienia_wydruku &) {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d, window_waits::window_ms));
            marked = int(tustawienia_wydruku.marked_pages().size());
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        }));
        QVERIFY(marked >= 1);
        QVERIFY2(QFile::exists(pdf), qPrintable(program.home.ui->fake.texts("error").join('|')));
        QCOMPARE(program.home.ui->fake.save_proposals,
                 QStringList{program.home.dir->filePath("docs/projects/osiedle.pdf")});
        const QStringList hints = program.home.ui->fake.texts("hint");
        QVERIFY2(!hints.isEmpty() && hints.last().contains(pdf), qPrintable(hints.join('|')));
        QVERIFY(!QFile::exists(program.home.config("print.pdf")));

        const external_tools::CheckerRun pdfinfo = external_tools::pdfinfo(pdf);
        QVERIFY_CHECKER_ACCEPTS(pdfinfo);
        const QString info = pdfinfo.output;
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(marked))), qPrintable(info));

        QVERIFY_CHECKER_ACCEPTS(external_tools::run_program("pdftoppm", {"-r", "20", "-png", pdf, program.home.config("page")},
                                                            external_tools::poppler_seconds));
        QDir folder(program.home.config(QString()));
        const QStringList pages = folder.entryList({"page*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(pages.size(), marked);
        for (const QString &name : pages) {
            const QImage page(folder.filePath(name));
            int inked = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    inked += (page.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
            QVERIFY2(inked > 50, qPrintable(name));
        }

        // "Dopasuj do strony": the whole sheet on one page turned landscape, drawn well
        // inside its frame.
        const QString fitted = program.home.dir->filePath("docs/arkusz.pdf");
        program.home.ui->fake.file_choices.push_back(fitted);
        QVERIFY(window_waits::answer_modal<Ttustawienia_wydruku>([&] { form->action("a_Print")->trigger(); }, [&](Ttustawienia_wydruku &) {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d, window_waits::window_ms));
            QTest::mouseClick(d->cb_Fit, Qt::LeftButton, {}, QPoint(8, d->cb_Fit->height() / 2));
            QVERIFY(d->cb_CenterOnPage->isChecked());
            QCOMPARE(d->sg_kartki->columnCount() * d->sg_kartki->rowCount(), 1);
            if (!pictures.isEmpty())
                d->grab().save(pictures + "/new-configuration-print-dialog.png");
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        }));
        const external_tools::CheckerRun fitted_pdfinfo = external_tools::pdfinfo(fitted);
        QVERIFY_CHECKER_ACCEPTS(fitted_pdfinfo);
        const QString fitted_info = fitted_pdfinfo.output;
        QVERIFY2(fitted_info.contains(QRegularExpression("Pages:\\s+1\\b")), qPrintable(fitted_info));
        QVERIFY2(fitted_info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts")),
                 qPrintable(fitted_info));
        QVERIFY_CHECKER_ACCEPTS(external_tools::run_program(
            "pdftoppm", {"-r", "20", "-png", "-singlefile", fitted, program.home.config("sheet")},
            external_tools::poppler_seconds));
        const QImage sheet(program.home.config("sheet.png"));
        int inside = 0; // ink away from the frame: the drawing itself
        for (int y = sheet.height() / 5; y < sheet.height() * 4 / 5; ++y)
            for (int x = sheet.width() / 10; x < sheet.width() * 9 / 10; ++x)
                inside += (sheet.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
        QVERIFY2(inside > 200, qPrintable(QString::number(inside)));
        if (!pictures.isEmpty()) {
            QVERIFY_CHECKER_ACCEPTS(external_tools::run_program(
                "pdftoppm", {"-r", "110", "-png", "-singlefile", fitted, pictures + "/new-configuration-pdf"},
                external_tools::poppler_seconds));
        }
    }

    void the_default_printout_cuts_no_text_data()
    {
        QTest::addColumn<double>("main_metres"); // 0: the sample project
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("page_size");
        // The sample's six profiles side by side, about 2 m at 1:1000, and the 2 000 m main with
        // its title column: two pages of A0 turned landscape each.
        QTest::newRow("sample") << 0.0 << 2 << "3370 x 2384 pts (A0)";
        QTest::newRow("2 km water main") << 2000.0 << 2 << "3370 x 2384 pts (A0)";
    }

    // Ctrl+P on a new configuration gave three A4 portrait pages of a 350 m water main,
    // the first almost empty, with the band titles cut between pages ("Existing
    // grou|nd level"). The default printout takes the paper and the turn that hold the
    // sheet at its own scale in the fewest pages, starts at the sheet's left edge, leaves
    // out pages that print nothing and cuts no text with a page's edge.
    void the_default_printout_cuts_no_text()
    {
        QVERIFY_CHECKER_ACCEPTS(external_tools::programs({"pdfinfo", "pdftoppm", "pdftotext"}));
        QFETCH(double, main_metres);
        QFETCH(int, pages);
        QFETCH(QString, page_size);
        start_fresh(0);
        QVERIFY(open_main_or_sample(main_metres));
        const QString pdf = program.home.dir->filePath("docs/default.pdf");
        const Shown shown = print_to(pdf);
        QVERIFY(shown.seen && shown.layout && shown.in);
        QVERIFY2(shown.paper_scale.contains("1:1000 horizontal, 1:100 vertical"), qPrintable(shown.paper_scale));
        QVERIFY2(!shown.warning_visible, qPrintable(shown.warning));
        const external_tools::CheckerRun info = external_tools::pdfinfo(pdf);
        QVERIFY_CHECKER_ACCEPTS(info);
        QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(shown.marked))),
                 qPrintable(info.output));
        QCOMPARE(shown.marked, pages);
        QVERIFY2(info.output.contains(page_size), qPrintable(info.output));

        const QList<QImage> images = pages_of(pdf, 20);
        QCOMPARE(images.size(), shown.marked);
        for (const QImage &page : images)
            QVERIFY(ink(page) > 50);

        // Every word of a page lies inside the part of the page that prints or wholly
        // outside it.
        const QList<QList<Word>> words = words_of(pdf);
        QCOMPARE(words.size(), shown.marked);
        const auto marked = tustawienia_wydruku.marked_pages();
        const PageWindowInput &in = *shown.in;
        QStringList cut;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const DrawingBox part = shown.layout->page(marked[size_t(i)].column, marked[size_t(i)].row);
            const QRectF printed(in.user.lewy, in.user.gorny, (part.xmax - part.xmin) / in.skala,
                                 (part.ymax - part.ymin) / in.skala);
            for (const Word &w : words[i]) {
                const bool inside = printed.adjusted(-0.3, -0.3, 0.3, 0.3).contains(w.mm);
                const bool outside = !printed.adjusted(0.3, 0.3, -0.3, -0.3).intersects(w.mm);
                if (!inside && !outside)
                    cut << QStringLiteral("page %1: %2").arg(i + 1).arg(w.text);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
    }

    void descriptions_print_clear_of_the_pipe_terrain_and_title_data()
    {
        QTest::addColumn<double>("level_below"); // the comparison level under the lowest invert; 0: as set
        QTest::newRow("as the project has it") << 0.0;
        QTest::newRow("comparison level 0.3 m under the pipe") << 0.3;
    }

    // A land-drainage field (a drain and two branches joined at their ends, catalogue
    // manholes with a long catalogue description) printed with no printer installed. The
    // DXF laid each description's lines in the room over the table, measured at the text
    // style's width factor (0.7), but the preview and the printer drew every text at its
    // full width: on paper the description ran from the table through the manhole, both
    // pipe lines, the bedding and the terrain, across the profile's title, and a drop
    // label was written over it. Every word of a description on the PDF (poppler's boxes)
    // now stands clear of the printed pipe, bedding, terrain and manhole lines (printed
    // alone on the same pages) and of every other word of the sheet.
    void descriptions_print_clear_of_the_pipe_terrain_and_title()
    {
        QVERIFY_CHECKER_ACCEPTS(external_tools::programs({"pdftoppm", "pdftotext"}));
        QFETCH(double, level_below);
        start_fresh(1);
        const QString project = program.home.dir->filePath("docs/pole.trs");
        QFile::remove(project);
        QVERIFY(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/tests/data/projects/drainage_field.trs", project));
        QFile::setPermissions(project, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(otworz(project));
        QCOMPARE(int(odcinki.size()), 3);
        if (level_below > 0) {
            for (odcinek &o : odcinki) {
                double lowest = 1e9;
                for (const wezel &w : o.wezly)
                    lowest = std::min({lowest, w.dno.s1, w.dno.s2});
                o.stala = 0;
                o.poziom = 1;
                o.poziom_wart = lowest - level_below;
            }
        }
        const QString opis = QString::fromUtf8("studzienka inspekcyjna z rurą karbowaną, teleskop z włazem");
        const QString pdf = program.home.dir->filePath("docs/pole.pdf");
        const Shown shown = print_to(pdf);
        QVERIFY(shown.seen && shown.layout && Form1Drawing.DXF_main);

        // The lines a description must not cross, printed alone on the same pages.
        DXF_Object &drawing = *Form1Drawing.DXF_main;
        QSet<QString> guarded;
        for (int k : {int(klasa_ter), int(klasa_rura), int(klasa_dno_wyk), int(klasa_terp), int(klasa_obsyp),
                      int(klasa_obi), int(klasa_obi_symb)})
            guarded.insert(definicje_linii[size_t(k)].warstwa);
        std::vector<Entity_List *> lines;
        for (const auto &layer : drawing.layer_lists)
            if (guarded.contains(layer->layer_name))
                for (const auto &list : layer->entity_lists)
                    if (std::find(Form1Drawing.selection.entity_lists.begin(), Form1Drawing.selection.entity_lists.end(),
                                  list.get()) != Form1Drawing.selection.entity_lists.end())
                        lines.push_back(list.get());
        QVERIFY(!lines.empty());
        drawing.emin = shown.emin; // as the printout found them
        drawing.emax = shown.emax;
        const QString lines_pdf = program.home.dir->filePath("docs/linie.pdf");
        program.home.ui->fake.file_choices.push_back(lines_pdf);
        QCOMPARE(drukuj_kartki(drawing, lines, QStringLiteral("linie")).files, QStringList{lines_pdf});

        const QString pictures = QString::fromLocal8Bit(qgetenv("TRASOMAT_SCREENSHOTS"));
        if (!pictures.isEmpty())
            QFile::copy(pdf, pictures + QStringLiteral("/drainage-field-%1.pdf").arg(level_below));

        const int dpi = 100;
        const QList<QList<Word>> words = words_of(pdf);
        const QList<QImage> line_pages = pages_of(lines_pdf, dpi);
        QCOMPARE(line_pages.size(), words.size());
        const double px = dpi / 25.4;
        // The part of a word's box its letters fill: poppler's box reaches from the font's
        // descent to its ascent, across the line; its middle half holds the letters.
        const auto core = [](const QRectF &r, bool upright) {
            return upright ? r.adjusted(r.width() / 4, 0, -r.width() / 4, 0)
                           : r.adjusted(0, r.height() / 4, 0, -r.height() / 4);
        };
        const auto upright = [](const Word &w) { return w.mm.height() > w.mm.width(); };
        // A word of a description: a piece of the text, upright (read bottom to top) unless
        // it is a letter or two, whose box is wider than long.
        const auto of_description = [&](const Word &w) {
            QString piece = w.text;
            piece.remove(QChar(0x2026));
            if (piece.endsWith('-'))
                piece.chop(1);
            if (!(upright(w) || w.text.size() <= 2))
                return false;
            return w.text == QChar(0x2026) || (!piece.isEmpty() && opis.contains(piece));
        };
        int described = 0, marked = 0;
        QStringList faults;
        for (qsizetype page = 0; page < words.size(); ++page) {
            const QImage &image = line_pages[page];
            for (const Word &w : words[page]) {
                if (!of_description(w))
                    continue;
                ++described;
                marked += w.text.contains(QChar(0x2026)) ? 1 : 0;
                const QRectF c = core(w.mm, true);
                const QRect box(QPoint(int(std::ceil(c.left() * px)), int(std::ceil(c.top() * px))),
                                QPoint(int(std::floor(c.right() * px)), int(std::floor(c.bottom() * px))));
                int ink = 0;
                for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
                    for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x)
                        ink += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
                if (ink > 0)
                    faults << QStringLiteral("page %1: \"%2\" crosses a line (%3 pixels)").arg(page + 1).arg(w.text).arg(ink);
                for (const Word &other : words[page])
                    if (!of_description(other) && core(other.mm, upright(other)).intersects(c))
                        faults << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(page + 1).arg(w.text, other.text);
            }
        }
        QVERIFY2(described >= 17, qPrintable(QString::number(described))); // a word at least of every node
        if (level_below > 0)
            QVERIFY(marked > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void a_fitted_printout_states_its_scale_on_paper_data()
    {
        QTest::addColumn<double>("main_metres"); // 0: the sample project
        QTest::addColumn<bool>("warned");
        QTest::newRow("sewer sample on A3") << 0.0 << true;
        QTest::newRow("150 m main on A3") << 150.0 << false;
    }

    // "Dopasuj do strony" on A3 printed the sewer at about 1:1550 across while the sheet
    // and its title block said 1:1000, and nothing warned; a sheet the page held at its
    // own scale was enlarged. The dialog now shows the scale on paper and warns when the
    // sheet's scales do not hold, and a sheet the page holds keeps its scale. The PDF's
    // page and the drawing's extents give the scale the dialog states.
    void a_fitted_printout_states_its_scale_on_paper()
    {
        QVERIFY_CHECKER_ACCEPTS(external_tools::programs({"pdfinfo", "pdftoppm", "pdftotext"}));
        QFETCH(double, main_metres);
        QFETCH(bool, warned);
        start_fresh(0);
        QVERIFY(open_main_or_sample(main_metres));
        printer->fake.setup_result = true;
        printer->fake.setup_paper = std::pair{QPageSize(QPageSize::A3), true};
        const QString pdf = program.home.dir->filePath("docs/fitted.pdf");
        const Shown shown = print_to(pdf, [](Ttustawienia_wydruku &d) {
            QTest::mouseClick(d.b_PrinterSetup, Qt::LeftButton); // A3 landscape, chosen by the user
            QTest::mouseClick(d.cb_Fit, Qt::LeftButton, {}, QPoint(8, d.cb_Fit->height() / 2));
            d.PageControl1->setCurrentIndex(1);
            d.findChild<QAbstractButton *>("rg_Borders_2")->click(); // no borders: the ink is the drawing
            d.PageControl1->setCurrentIndex(0);
        });
        QVERIFY(shown.seen && shown.in);
        QCOMPARE(shown.warning_visible, warned);
        QCOMPARE(shown.warning.contains("1:1000, 1:100"), warned);
        const QRegularExpression across(QStringLiteral("1:(\\d+) horizontal"));
        const auto stated = across.match(shown.paper_scale);
        QVERIFY2(stated.hasMatch(), qPrintable(shown.paper_scale));
        const double factor = stated.captured(1).toDouble() / 1000.0; // the sheet says 1:1000
        QCOMPARE(std::abs(factor - 1) > 0.01, warned);

        const external_tools::CheckerRun info = external_tools::pdfinfo(pdf);
        QVERIFY_CHECKER_ACCEPTS(info);
        QVERIFY2(info.output.contains("1191 x 842 pts (A3)"), qPrintable(info.output)); // turned landscape
        // The drawing's width on paper, from the ink of the page at 100 dpi.
        const QList<QImage> images = pages_of(pdf, 100);
        QCOMPARE(images.size(), 1);
        const QImage &page = images.front();
        int left = page.width(), right = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) & 0xffffff) != 0xffffff) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        const double printed_mm = (right - left + 1) * 25.4 / 100;
        const double drawing_units = shown.in->emax.x - shown.in->emin.x;
        const double units_per_mm = drawing_units / printed_mm;
        // One paper millimetre holds 100 drawing units at the sheet's own scale.
        QVERIFY2(std::abs(units_per_mm / (100 * factor) - 1) < 0.03,
                 qPrintable(QStringLiteral("%1 units per mm printed, %2 stated").arg(units_per_mm).arg(100 * factor)));
    }

    // The sample drawn and printed with the interface in English: the PDF holds none of the
    // program's Polish texts (band titles, chainage row, title block, sheet titles), and
    // its own English ones.
    void an_english_sheet_prints_english()
    {
        QVERIFY_CHECKER_ACCEPTS(external_tools::programs({"pdfinfo", "pdftoppm", "pdftotext"}));
        start_fresh(0);
        QVERIFY(otworz(program.home.project()));
        const QString pdf = program.home.dir->filePath("docs/english.pdf");
        const Shown shown = print_to(pdf);
        QVERIFY(shown.seen);
        const external_tools::CheckerRun info = external_tools::pdfinfo(pdf);
        QVERIFY_CHECKER_ACCEPTS(info);
        QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(shown.marked))),
                 qPrintable(info.output));
        const QString text = external_tools::run("pdftotext", {"-layout", pdf, "-"});
        const QStringList found = polish_sheet::found_in_page_text(text);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(" | ")));
        for (const char *english : {"Investor:", "Designer:", "Hectometre", "LONGITUDINAL PROFILE", "invert"})
            QVERIFY2(text.contains(QLatin1String(english)), english);
        QVERIFY(text.contains(QString::fromUtf8("Gmina Zielona Dolina"))); // the project's own data
    }
};

QTEST_MAIN(PrintCommandTest)
#include "print_command_test.moc"
