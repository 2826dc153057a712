/*
 * Supplies the built-in mask lists and reads and writes the mask files through the common
 * data-file helpers. It also turns typed text into a mask and holds the lower-cased entries one
 * scan compares with. The shown lists appear while a file is missing. The saved lists are what the
 * first save writes instead, so a file takes the user's list only once it exists.
 */
#include "cleaner/disk_scanner/mask_sets.h"

#include "common/install_dir.h"
#include "common/letter_case.h"
#include "common/text_file.h"

namespace cleaner {

namespace {

const std::vector<std::string> kFullShown = {
    "*.TMP",  "*.BAK",  "*.BAC",  "*.OLD",  "*.CHK", "*.LOG",  "*.LGC",  "*.LGD",  "*.VIR",
    "*.MKS",  "*.ERR",  "*.WPL",  "*.BSC",  "*.---", "*.~PAS", "*.~DFM", "*.~DDP", "*.~DSK",
    "*.~DPR", "*.~DPK", "*.~BPL", "*.~XFM", "*.~PA", "*.~DF",  "*.~BP",  "*.~CP",  "*.~MA",
    "*.~H",   "*.###",  "*.@@@",  "*.___",  "*.CNT", "*.DIR",  "*.LDB",  "*.FFA",  "*.FFL",
    "*.FFF",  "*.MRP",  "*.SCB",  "*.DOF",  "*.GID", "*.FTS",  "*.FTG",
};

const std::vector<std::string> kFullSaved = {
    "*.TMP",  "*.BAK",  "*.BAC",  "*.OLD",  "*.CHK",  "*.LOG",  "*.LGD",  "*.LGC",
    "*.VIR",  "*.MKS",  "*.ERR",  "*.WPL",  "*.BSC",  "*.---",  "*.~PAS", "*.~DFM",
    "*.~DDP", "*.~DSK", "*.~DPR", "*.~DPK", "*.~BPL", "*.~XFM", "*.~XF",  "*.~DP",
    "*.~PA",  "*.~DF",  "*.~BP",  "*.~CP",  "*.~MA",  "*.~H",   "*.~CDR", "*.###",
    "*.@@@",  "*.LDB",  "*.___",  "*.CNT",  "*.DIR",  "*.WBK",  "*.FFA",  "*.FFL",
    "*.FFF",  "*.MRP",  "*.SCB",  "*.GID",  "*.DOF",  "*.FTS",  "*.FTG",
};

const std::vector<std::string> kRestrictedShown = {
    "*.TMP", "*.BAK", "*.BAC", "*.OLD", "*.CHK", "*.LOG", "*.VIR", "*.---",
    "*.###", "*.@@@", "*.___", "*.LDB", "*.MRP", "*.SCB", "*.FTS", "*.FTG",
};

const std::vector<std::string> kRestrictedSaved = {
    "*.TMP", "*.BAK", "*.BAC", "*.OLD", "*.CHK", "*.LOG", "*.VIR", "*.WPL", "*.BSC", "*.---",
    "*.###", "*.@@@", "*.LDB", "*.___", "*.WBK", "*.MRP", "*.SCB", "*.FTS", "*.FTG",
};

// True for the 10xxxxxx bytes that continue a UTF-8 character, so counting all other bytes counts
// characters.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

const char* maskFileName(MaskSet set) {
    return set == MaskSet::Full ? "maski.dat" : "maski2.dat";
}

const std::vector<std::string>& shownDefaultMasks(MaskSet set) {
    return set == MaskSet::Full ? kFullShown : kRestrictedShown;
}

const std::vector<std::string>& savedDefaultMasks(MaskSet set) {
    return set == MaskSet::Full ? kFullSaved : kRestrictedSaved;
}

std::optional<std::vector<std::string>> readMaskFile(MaskSet set) {
    if (!common::dataFileExists(maskFileName(set)))
        return std::nullopt;
    return common::readLines(common::dataFile(maskFileName(set)));
}

bool saveMaskFile(MaskSet set, const std::vector<std::string>& masks) {
    // Existence is checked before the write, since the write itself creates the file and would
    // hide a first save.
    const bool exists = common::dataFileExists(maskFileName(set));
    common::writeLines(common::dataFile(maskFileName(set)),
                       exists ? masks : savedDefaultMasks(set));
    return exists;
}

std::optional<std::string> maskFromInput(std::string_view text) {
    const std::size_t length = common::characterCount(text);
    // Counts characters, not bytes: "tmp" gives "*.TMP", while "t" or "tmpxx" give nullopt.
    if (length < 2 || length > 4)
        return std::nullopt;
    return "*." + common::toUpperAscii(text);
}

std::string_view lastCharacters(std::string_view utf8, std::size_t n) {
    std::size_t start = utf8.size();
    // Walks back from the end, counting each byte that starts a character. For "aé.b" (5 bytes)
    // with n = 3, start stops at 1 and the result is "é.b". Any n larger than the character count
    // returns the whole text.
    for (std::size_t counted = 0; start > 0 && counted < n;) {
        --start;
        if (!isContinuationByte(utf8[start]))
            ++counted;
    }
    return utf8.substr(start);
}

void SearchSet::copyAll(const std::vector<std::string>& masks) {
    entries_.clear();
    // contains() compares case-sensitively, so these entries equal only candidates in the same
    // lower case.
    for (const std::string& mask : masks)
        entries_.push_back(common::toLowerAscii(mask));
}

void SearchSet::addEntry(std::string_view mask, bool selected) {
    // Each call adds exactly one entry, so one call per list row, in order, leaves entry i
    // standing for row i.
    entries_.push_back(selected ? common::toLowerAscii(mask) : std::string("*.*"));
}

bool SearchSet::contains(std::string_view candidate) const {
    // A linear pass that stops at the first equal entry; duplicate entries change nothing.
    for (const std::string& entry : entries_) {
        if (entry == candidate)
            return true;
    }
    return false;
}

} // namespace cleaner
