/*
 * Holds the fixed rows of the file-type reference table and a prefix look-up over any span of such
 * rows. fileTypeDescriptions hands out the constant array as a span, without copying it.
 * findFileType compares the start of each row's type with the answer and returns the index of the
 * first row that matches, so the table's order decides which row wins.
 */
#include "cleaner/file_types/file_type_table.h"

#include "common/letter_case.h"

#include <array>

namespace cleaner {

namespace {

// clang-format off
constexpr std::array<FileTypeDescription, 54> kRows{{
    {"---", "Pliki tymczasowe tworzone przez różne aplikacje", "Śmieć 100%"},
    {"###", "Pliki tymczasowe systemu DOS", "Śmieć 100%"},
    {"&??", "Pliki pamięci podręcznj Cookies, Tymczasowy Internet", "Śmieć 100%"},
    {"@@@", "Plik tymczasowy (LOG) błedu aplikacji", "Śmieć 100%"},
    {"].*", "Pliki tymczasowe przeglądarki internetowej", "Śmieć 100%"},
    {"~??", "Pliki kopii różnych programów np. Delphi, C++ ", "Śmieć 60%"},
    {"~BPL", "Plik kopii biblioteki projektu Borland Delphi", "Śmieć 95%"},
    {"~CDR", "Kopia pliku programu COREL Draw", "Śmieć 95%"},
    {"~CP, ~BP", "Plik kopii projektu kompilatora C++ Builder", "Śmieć 95%"},
    {"~DDP", "Plik kopii projektu Borland Delphi", "Śmieć 95%"},
    {"~DFM, ~DF", "Pliki kopii formularzy Borland Delphi", "Śmieć 95%"},
    {"~DPK", "Plik kopii danych komponentów Borland Delphi", "Śmieć 95%"},
    {"~DPR, ~DP", "Plik projektu aplikacji Borland Delphi", "Śmieć 90%"},
    {"~DSK", "Plik ustawień formularzy aplikacji Borland Delphi", "Śmieć 95%"},
    {"~H", "Plik kopii bibliotek C++ Builder", "Śmieć 95%"},
    {"~MA", "Plik kopii kompilatora C++ Builder", "Śmieć 95%"},
    {"~PAS, ~PA", "Plik kopii kompilatora Borland Delphi", "Śmieć 95%"},
    {"~XFM, ~XF", "Plik projektu Borland Delphi dla biblioteki CLX", "Śmieć 95%"},
    {"0??", "Pliki tworzone przez ScanDisk (uszkodzone, odzyskiwanie)", "Śmieć 100%"},
    {"BAC", "Kolejny plik kopii róznych programów", "Śmieć 100%"},
    {"BACKUP", "Kolejny plik kopii różnych programów", "Śmieć 75%"},
    {"BAK", "Kopia zapasowa pliku tworzona przez rózne programy", "Śmieć 95%"},
    {"BSC", "Kopia projektu kompilatora Microsoft Visual Studio", "Śmieć 95%"},
    {"CDT", "Kopie COREL Draw plików grafiki wektorowej", "Śmieć 95%"},
    {"CNT", "Pliki Indeksu pomocy systemu i róznych programów", "Śmieć 65%"},
    {"CPY", "Kopia zapasowa tworzona przez różne aplikacje", "Śmieć 90%"},
    {"DIR", "Pliki Indeksu pomocy systemu i róznych programów", "Śmieć 65%"},
    {"DOC", "Plik główny programu MS WORD", "Śmieć 0%"},
    {"DOF", "Plik informacji o wersji kompialtora, alerty przy kompilacji", "Śmieć 90%"},
    {"ERR", "Pliki informacji o błędach podobne do LOG", "Śmieć 100%"},
    {"FFL, FFA, FFF", "Plik programu systemowego ScanDisk", "Śmieć 100% "},
    {"FTG", "Kolejna lista plików pomocy MS Word", "Śmieć 60%"},
    {"FTS", "Lista plików pomocy MS Word", "Śmieć 60%"},
    {"GID", "Plik powstający przy przeglądaniu plików pomocy", "Śmieć 80%"},
    {"JS", "Pliki Java Script (mogą być porzyteczne ale mogą być też Wirusami)", "Śmieć 40%"},
    {"LDB", "Plik tymczasowy Bazy danych MS Access (gdy Access zamknięty)", "Śmieć 100%"},
    {"LGC", "Jeszcze jeden plik typu LOG", "Śmieć 100%"},
    {"LGD", "Kolejny typ plików typu LOG", "Śmieć 100%"},
    {"LNK", "Pliki skrótów programów głównie na Pulpicie", "Śmieć 65%"},
    {"LOG", "Pliki logów (wykonanych czynności) różnych programów", "Śmieć 50%"},
    {"MKS", "Pliki kwarantanny Mks_vir", "Śmieć 95%"},
    {"MRP", "Raport programu Mks_vir", "Śmieć100%"},
    {"MS", "Kopia zapasowa plików Microsoft", "Śmieć 100%"},
    {"OLD", "Plik starych wersji różnych plików konfiguracyjnych", "Śmieć 75%"},
    {"REG", "Plik kopii zapasowej Rejestru Windows", "Śmieć 5%"},
    {"SCB", "Plik Backub programu System Cleaner", "Śmieć 85%"},
    {"TMP", "Pliki tymczasowe tworzone przez System lub inny program", "Śmieć 100%"},
    {"TXT", "Przeważnie plik śmieć zakładany przez system, ale wiele informacji może być też zapisywana w tym formacie  ", "Śmieć 50%"},
    {"URL", "Plik przekierowania adresu strony internetowej", "Śmieć 100%"},
    {"VBS", "Pliki skryptowe Visual Basic (mogą być porzyteczne ale mogą być też Wirusami)", "Śmieć 40%"},
    {"VIR", "Plik wirusa przemianowany przez Mks_vir", "Śmieć 100%"},
    {"WBK", "Potencjalny śmieć tworzony przez MS Word (kopia zapasowa)", "Śmieć 100%"},
    {"WPL", "Pliki listy Windows Media Player", "Śmieć 80%"},
    {"XLS", "Plik główny programu MS Excel", "Śmieć 0%"},
}};
// clang-format on

} // namespace

// The span views static constexpr storage, so it stays valid for the whole run of the program.
std::span<const FileTypeDescription> fileTypeDescriptions() {
    return kRows;
}

std::optional<std::size_t> findFileType(std::span<const FileTypeDescription> rows,
                                        std::string_view answer) {
    // An empty answer gives no row, rather than relying on what an empty prefix comparison would
    // do.
    if (answer.empty())
        return std::nullopt;
    const std::string wanted = common::toUpperAscii(answer);
    // The prefix length is counted in characters, not bytes, so it can cut a type holding
    // multi-byte text at a character boundary.
    const std::size_t length = common::characterCount(answer);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Both sides are upper-cased the same way, so "doc" and "DOC" compare equal.
        if (common::toUpperAscii(common::leftCharacters(rows[i].type, length)) == wanted)
            return i;
    }
    // No row's type begins with the answer.
    return std::nullopt;
}

} // namespace cleaner
