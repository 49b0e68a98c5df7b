/*
 * Writes the BLOCKS section of the drawing. write_blocks walks the nodes of every profile, decides
 * from the object names, the crossings and the view which symbol blocks are needed, and has
 * write_library_block fetch them as ready text. The growing string zbior_blokow remembers what has
 * been dealt with. Where the library fails, a block holding the message and an error entry take
 * the symbol's place.
 */
#include "drawing/writer/dxf_writer.h"

#include "core/model/error_list.h"
#include "core/state/form1_state.h"
#include "drawing_model/text_entities.h"
#include "drawing/writer/block_library.h"

namespace {

// The error-list kind of a symbol block the library could not give.
constexpr char16_t blad_biblioteki = u'b';

// Needed only when the library fails: the block written in its place and the error entry take this
// name. A key not listed gives BUD.
const char *nazwa_bloku(const QString &klucz)
{
    if (klucz == QLatin1String("slrr"))
        return "SLRR";
    if (klucz == QLatin1String("slrbou"))
        return "SLRBOU";
    if (klucz == QLatin1String("slrcolv"))
        return "SLRCOLV";
    if (klucz == QLatin1String("piezo"))
        return "PIEZO";
    if (klucz == QLatin1String("kol"))
        return "KOLIZJA";
    return "BUD";
}

} // namespace

void DXF_Writer::write_library_block(const QString &klucz)
{
    const LibraryText block = call_library_text(QStringLiteral("blokset"), QStringLiteral("obiekty2"), klucz);
    if (block.ok) {
        // An empty text from a library that answered adds nothing and is no error.
        if (!block.text.isEmpty())
            IO_Chan.text_block(block.text);
        return;
    }
    // Without the library the drawing goes on: the block is there, holding the message,
    // so that every reader takes the file and the inserts find their block.
    const QString name = QString::fromLatin1(nazwa_bloku(klucz));
    DxfSink &f = IO_Chan;
    f.text(0, QStringLiteral("BLOCK"));
    f.text(8, QStringLiteral("0"));
    f.text(2, name);
    f.text(70, QStringLiteral("0"));
    f.point(10, Point3D{});
    f.text(3, name);
    Text_(Point3D{0, 0, 1}, Point3D{}, Point3D{}, block.text, 1.0, 1.0, 7, 0, 0).write_to_DXF(f, QStringLiteral("0"));
    f.text(0, QStringLiteral("ENDBLK"));
    error_spec err;
    err.kod = QChar(blad_biblioteki);
    err.klucz = name;
    err.tekst = block.text;
    run.blad(err);
}

void DXF_Writer::write_blocks()
{
    IO_Chan.text(0, QStringLiteral("SECTION"));
    IO_Chan.text(2, QStringLiteral("BLOCKS"));
    blocks_at_ = IO_Chan.bytes().size();
    // Must come before the first block: it drops the run's errors of this kind, and
    // write_library_block may add new ones below.
    run.sprawdz_bledy(QChar(blad_biblioteki));

    // Stands for the KOLIZJA block in zbior_blokow, so the loop and the check after it write that
    // block once between them.
    static const QString znacznik_kolizji = QStringLiteral("rurociągkolizjatrójnik");
    QString zbior_blokow;
    bool piezo = false;
    for (const odcinek &o : in.profiles) {
        for (const wezel &w : o.wezly) {
            // The name parts searched for below are in lower case and contains is case-sensitive,
            // so the object name is lowered first.
            const QString k = w.obiekt.toLower();
            const auto obsluz = [&](const char *rodzaj, const char *klucz) {
                if (k.contains(QLatin1String(rodzaj)) && !zbior_blokow.contains(k)) {
                    write_library_block(QString::fromLatin1(klucz));
                    zbior_blokow += k;
                }
            };
            obsluz("sl-rr", "slrr");
            obsluz("sl-rbou", "slrbou");
            obsluz("sl-rcolv", "slrcolv");
            // One crossing on the profile is enough, whatever its nodes hold; otherwise the node's
            // own object name decides.
            const bool kolizja = !o.kolizje.empty() || k.contains(QLatin1String("sump")) ||
                                 k.contains(QLatin1String("kolizja")) || k.contains(QStringLiteral("rurociąg")) ||
                                 k.contains(QStringLiteral("trójnik")) || k.contains(QLatin1String("nawiertka"));
            if (kolizja && !zbior_blokow.contains(znacznik_kolizji)) {
                write_library_block(QStringLiteral("kol"));
                zbior_blokow += znacznik_kolizji;
            }
            // PIEZO is one block: defined at the first closing chamber, never twice.
            if (in.view.cb_DrainagePiezometer && k.contains(QLatin1String("sl-rbou")) && !piezo) {
                write_library_block(QStringLiteral("piezo"));
                zbior_blokow += k;
                piezo = true;
            }
        }
    }
    // The cross-section view gets the crossing block even when no node called for it.
    if (in.view.tb_PreviewCrossSection.Down && !zbior_blokow.contains(znacznik_kolizji)) {
        write_library_block(QStringLiteral("kol"));
        zbior_blokow += znacznik_kolizji;
    }
    IO_Chan.text(0, QStringLiteral("ENDSEC"));
}
