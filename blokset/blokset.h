#pragma once
// The symbol block library: the DXF BLOCK texts of six predefined symbols, asked for by
// key. The program does not link it; it loads the library by file name and looks the two
// functions up.

#if defined(_WIN32)
#define BLOKSET_EXPORT extern "C" __declspec(dllexport)
#else
#define BLOKSET_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The BLOCK text of the symbol named by the zero-terminated UTF-16 key "bud", "slrr",
// "slrbou", "slrcolv", "piezo" or "kol" (compared exactly), as zero-terminated UTF-16;
// any other key gives an empty text. The text is new on every call; the caller gives it
// back through obiekty2_zwolnij.
BLOKSET_EXPORT char16_t *obiekty2(const char16_t *klucz);
// Releases a text obiekty2 returned; null is ignored.
BLOKSET_EXPORT void obiekty2_zwolnij(char16_t *tekst);
