// The tag engine: a node label of five tags filled for every node of a generated project
// (2,000 to 8,000 nodes, and the 10,000 nodes of a large project), as the profile drawing
// fills its node labels; a node comment of N comment tags filled by a line of N such tags
// (400 to 1,600), whose filling must grow with N, not with N × N; and a line of N comment
// tags whose comment fills to N node names (800 to 3,200 by the engine, 400 to 1,600 as a
// line of a document template of each type): its output has 4 × N × N characters, and
// its filling must grow with that output ("characters" per second), not faster.
#include "bench/bench_support.h"
#include "core/state/folders.h"
#include "mainwindow/startup/program_state.h"
#include "platform/text_file.h"
#include "platform/ui.h"
#include "templates/open_project/document_template.h"
#include "templates/open_project/open_project_tags.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString node_label = QStringLiteral("@_td_wezel: @_td_rzedna_terenu|2 / @_td_rzedna_dna_rury~m, "
                                          "h=@_td_zaglebienie, DN @_td_srednica (@_td_obiekt)");

void BM_NodeLabels(benchmark::State &state)
{
    generate_for(state);
    std::size_t nodes = 0;
    for (const odcinek &o : odcinki)
        nodes += o.wezly.size();
    for (auto _ : state) {
        std::size_t characters = 0;
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n)
                characters += wypelnij_linie(node_label, QStringLiteral("htm"), static_cast<int32_t>(p),
                                             static_cast<int32_t>(n), 0, 11111)
                                  .size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["labels"] = static_cast<double>(nodes);
}

void BM_RepeatedCommentTags(benchmark::State &state)
{
    reset_program_state();
    const QString tags = QStringLiteral("@_td_komentarz").repeated(int(state.range(0)));
    wezel w;
    w.id = 1;
    w.wez = QStringLiteral("K1");
    w.kom = tags;
    odcinki.assign(1, odcinek{});
    odcinki[0].wezly.push_back(w);
    for (auto _ : state)
        benchmark::DoNotOptimize(wypelnij_linie(tags, QStringLiteral("txt"), 0, 0, 0, 0));
    state.SetComplexityN(state.range(0));
}

// A node whose comment is N times a comment tag and the node name, so that a line of N
// comment tags fills to N copies of the filled comment: 4 × N × N characters.
void comment_of_names(int n)
{
    reset_program_state();
    wezel w;
    w.id = 1;
    w.wez = QStringLiteral("K1");
    w.kom = QStringLiteral("(@_td_komentarz@_td_wezel)").repeated(n);
    odcinki.assign(1, odcinek{});
    odcinki[0].wezly.push_back(w);
}

QString line_of_comment_tags(int n) { return QStringLiteral("@_td_komentarz;").repeated(n); }

void BM_LineOfLongComments(benchmark::State &state)
{
    const int n = int(state.range(0));
    comment_of_names(n);
    const QString line = line_of_comment_tags(n);
    double characters = 0;
    for (auto _ : state) {
        const QString filled = wypelnij_linie(line, QStringLiteral("txt"), 0, 0, 0, 0);
        characters += double(filled.size());
        benchmark::DoNotOptimize(filled.constData());
    }
    state.counters["characters"] = benchmark::Counter(characters, benchmark::Counter::kIsRate);
    state.SetComplexityN(state.range(0) * state.range(0));
}

const char *const document_types[] = {"txt", "htm", "rtf"};

// The same line in a document template of the type the second argument chooses (txt,
// htm, rtf), made into its document.
void BM_DocumentLineOfLongComments(benchmark::State &state)
{
    const int n = int(state.range(0));
    comment_of_names(n);
    platform::ScopedScriptedUi ui;
    QTemporaryDir dir;
    katalog_dokumentow = dir.path() + QStringLiteral("/");
    katalog_projektow = katalog_dokumentow;
    const QString type = QString::fromLatin1(document_types[state.range(1)]);
    const QString pattern = dir.filePath(QStringLiteral("line.wzr"));
    platform::write_file_bytes(pattern, QStringLiteral("<HEADER>\n<TYPE>%1</TYPE>\n<FILE_NAME>out</FILE_NAME>\n</HEADER>\n%2\n")
                                            .arg(type, line_of_comment_tags(n))
                                            .toUtf8());
    const QString output = katalog_dokumentow + QStringLiteral("out.") + type;
    for (auto _ : state) {
        QFile::remove(output);
        if (!wypelnij_wzorzec(pattern, false).made)
            state.SkipWithError("the document was not made");
    }
    state.SetLabel(type.toStdString());
    state.SetComplexityN(state.range(0) * state.range(0));
}

} // namespace

BENCHMARK(BM_LineOfLongComments)->Arg(800)->Arg(1600)->Arg(3200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DocumentLineOfLongComments)
    ->ArgsProduct({{400, 800, 1600}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedCommentTags)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_NodeLabels)->Apply(doubling_node_counts);
BENCHMARK(BM_NodeLabels)->Arg(10000)->Unit(benchmark::kMillisecond);
