/*
 * Reads printed PDF files back for checking, by two routes. PdfFile and toUnicode() decode the
 * file's own objects into runs of text with their font sizes, which pdfPageRuns() supplies to the
 * size and page text functions. pdfWords() instead asks the pdftotext tool for words with their
 * boxes, which printedLines() groups and printedPieces() matches against the lines of a text
 * table. Functions named ...Fault return an empty string when they find nothing wrong, else a
 * description of the first fault. A file that cannot be read gives empty lists.
 */
#include "PdfText.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Every byte one character (a QByteArray overload would stop at the first NUL).
QString latin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// Finds objects by searching the raw bytes, without the cross-reference table, so it suits files
// whose objects stand in plain text with generation 0. A file that cannot be opened leaves the map
// empty, and the lookups then give -1 or empty bytes.
struct PdfFile {
    QMap<int, QByteArray> objects; // object number -> its text between "obj" and "endobj"

    explicit PdfFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray data = file.readAll();
        static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj(.*?)endobj"),
                                               QRegularExpression::DotMatchesEverythingOption);
        // Latin-1 keeps every byte as one character, so offsets carry over.
        const QString text = latin1(data);
        auto it = object.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            // The bytes are cut from `data` and not from the text, so compressed streams stay
            // intact. A number met twice keeps its later object.
            objects.insert(match.captured(1).toInt(),
                           data.mid(match.capturedStart(2), match.capturedLength(2)));
        }
    }

    // The number of the object that `key` refers to in object `number` ("/Key N 0 R").
    int reference(int number, const QByteArray& key) const {
        static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+) 0 R"));
        const QByteArray& body = objects.value(number);
        // The added space stops a key from matching a longer one that begins the same way. The
        // reference must follow directly: "/Contents 12 0 R" gives 12, while an array such as
        // "/Contents [12 0 R]" gives -1.
        const int at = body.indexOf(key + " ");
        if (at < 0)
            return -1;
        const auto match = pattern.match(latin1(body.mid(at + key.size())));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // The stream of an object, inflated when it says /FlateDecode.
    QByteArray stream(int number) const {
        const QByteArray& body = objects.value(number);
        int begin = body.indexOf("stream");
        const int end = body.lastIndexOf("endstream");
        if (begin < 0 || end < 0)
            return QByteArray();
        begin += 6;
        // The line end after the keyword is not part of the data, and inflating would fail with it
        // in front.
        while (begin < end && (body[begin] == '\r' || body[begin] == '\n'))
            ++begin;
        QByteArray raw = body.mid(begin, end - begin);
        // Looks only at what precedes the data, so that bytes of the stream cannot be taken for
        // the filter's name.
        if (!body.left(begin).contains("/FlateDecode"))
            return raw;
        // qUncompress wants the expected size in front; it grows the buffer when short.
        QByteArray sized(4, '\0');
        // The four bytes are a big-endian guess of eight times the compressed size: 1,000 bytes
        // announce 8,000.
        qToBigEndian<quint32>(static_cast<quint32>(raw.size() * 8), sized.data());
        return qUncompress(sized + raw);
    }
};

// The glyph-to-character map of a ToUnicode stream (bfchar and bfrange entries).
QMap<uint, QString> toUnicode(const QByteArray& cmap) {
    QMap<uint, QString> glyphs;
    const QString text = latin1(cmap);
    // Turns each four hex digits into one UTF-16 unit: "00660069" becomes "fi", and a surrogate
    // pair comes out as its two units.
    const auto character = [](const QString& hex) {
        QString out;
        for (int i = 0; i + 4 <= hex.size(); i += 4)
            out += QChar(hex.mid(i, 4).toUShort(nullptr, 16));
        return out;
    };
    // The back reference makes a "beginbfchar" block end at "endbfchar" and a range block at
    // "endbfrange".
    static const QRegularExpression block(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    // "<first> <last> <code>" (consecutive codes) or "<first> <last> [<code> ...]".
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
    auto blocks = block.globalMatch(text);
    while (blocks.hasNext()) {
        const auto b = blocks.next();
        if (b.captured(1) == "char") {
            auto pairs = pair.globalMatch(b.captured(2));
            while (pairs.hasNext()) {
                const auto p = pairs.next();
                glyphs.insert(p.captured(1).toUInt(nullptr, 16), character(p.captured(2)));
            }
        } else {
            auto ranges = range.globalMatch(b.captured(2));
            while (ranges.hasNext()) {
                const auto r = ranges.next();
                const uint first = r.captured(1).toUInt(nullptr, 16),
                           last = r.captured(2).toUInt(nullptr, 16);
                const QString target = r.captured(3);
                if (target.startsWith('[')) {
                    auto items = item.globalMatch(target);
                    // Stops at the shorter of the range and the list, so a short list leaves the
                    // remaining glyphs unmapped.
                    for (uint g = first; g <= last && items.hasNext(); ++g)
                        glyphs.insert(g, character(items.next().captured(1)));
                } else {
                    // The angle brackets are cut off and the codes counted up: <0003> <0005>
                    // <0041> maps glyphs 3, 4 and 5 to A, B and C.
                    const uint code = target.mid(1, target.size() - 2).toUInt(nullptr, 16);
                    for (uint g = first; g <= last; ++g)
                        glyphs.insert(g, QString(QChar(code + (g - first))));
                }
            }
        }
    }
    return glyphs;
}

} // namespace

namespace {

// The object numbers of the pages of the file, in page order.
QList<int> pageObjects(const PdfFile& pdf) {
    QList<int> pages;
    // Without a catalog the -1 passes through reference() and value() as an empty tree, and the
    // page list comes out empty.
    const int catalog = [&] {
        for (auto it = pdf.objects.begin(); it != pdf.objects.end(); ++it)
            if (it.value().contains("/Type /Catalog"))
                return it.key();
        return -1;
    }();
    static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
    const QByteArray& tree = pdf.objects.value(pdf.reference(catalog, "/Pages"));
    const int kidsAt = tree.indexOf("/Kids");
    if (kidsAt < 0)
        return pages;
    // The references up to the closing bracket are taken as pages directly, so the page tree has
    // to be flat, with no intermediate nodes.
    const QByteArray kids = tree.mid(kidsAt, tree.indexOf(']', kidsAt) - kidsAt);
    auto pageRefs = kid.globalMatch(latin1(kids));
    while (pageRefs.hasNext())
        pages << pageRefs.next().captured(1).toInt();
    return pages;
}

} // namespace

QList<QList<PdfTextRun>> pdfPageRuns(const QString& path) {
    const PdfFile pdf(path);
    QList<QList<PdfTextRun>> pages;
    static const QRegularExpression font(QStringLiteral("/(\\w+) (\\d+) 0 R"));
    static const QRegularExpression matrix(
        QStringLiteral("([-\\d.]+) [-\\d.]+ [-\\d.]+ [-\\d.]+ [-\\d.]+ [-\\d.]+ cm"));
    // One pattern for both operators keeps them in file order, which ties each shown string to the
    // font selected before it. Text is recognised only as a hex string followed by Tj.
    static const QRegularExpression shown(QStringLiteral("/(\\w+) ([\\d.]+) Tf|<([0-9A-Fa-f]+)> Tj"));
    for (const int page : pageObjects(pdf)) {
        // The page's fonts by resource name, each with its glyph map.
        QMap<QString, QMap<uint, QString>> fonts;
        const QByteArray& resources = pdf.objects.value(pdf.reference(page, "/Resources"));
        // The font dictionary must be written inside the resources object; 8 is the length of
        // "/Font <<".
        const int fontsAt = resources.indexOf("/Font <<");
        if (fontsAt >= 0) {
            const QByteArray list =
                resources.mid(fontsAt + 8, resources.indexOf(">>", fontsAt) - fontsAt - 8);
            auto entries = font.globalMatch(latin1(list));
            while (entries.hasNext()) {
                const auto e = entries.next();
                fonts.insert(e.captured(1),
                             toUnicode(pdf.stream(pdf.reference(e.captured(2).toInt(), "/ToUnicode"))));
            }
        }
        const QString contents = latin1(pdf.stream(pdf.reference(page, "/Contents")));
        const auto first = matrix.match(contents);
        // Tf sizes are in the units of the page's first transformation, so its horizontal factor
        // converts them to points: size 40 under a factor of 0.24 is 9.6 pt. Later transformations
        // are not followed.
        const double scale = first.hasMatch() ? std::abs(first.captured(1).toDouble()) : 1.0;
        QList<PdfTextRun> runs;
        QString current;
        auto ops = shown.globalMatch(contents);
        while (ops.hasNext()) {
            const auto op = ops.next();
            if (!op.captured(1).isEmpty()) {
                current = op.captured(1);
                // Each Tf opens a new run, even for the same font and size, and a run stays in the
                // list when no text follows it.
                runs.append({op.captured(2).toDouble() * scale, QString()});
                continue;
            }
            // Text shown before a font is selected still needs a run to go to; it gets size 0.
            if (runs.isEmpty())
                runs.append({0.0, QString()});
            const QString hex = op.captured(3);
            // Each glyph takes four hex digits. One that the font's map lacks adds nothing to the
            // text.
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                runs.last().text += fonts.value(current).value(hex.mid(i, 4).toUInt(nullptr, 16));
        }
        // Spaces may be shown as glyphs or left out in favour of moves, so all white space goes;
        // texts compared with a run must be written without it.
        for (PdfTextRun& run : runs)
            run.text.remove(QRegularExpression(QStringLiteral("\\s")));
        pages << runs;
    }
    return pages;
}

// Splits the sizes of the whole file into one list per text, starting a new list at each run equal
// to `separator`, which must hold no white space because the runs have none. The lists run on
// across page breaks.
QList<QList<double>> pdfSizesByText(const QString& path, const QString& separator) {
    QList<QList<double>> texts{QList<double>()};
    const QList<QList<PdfTextRun>> pages = pdfPageRuns(path);
    for (int p = 0; p < pages.size(); ++p)
        for (int r = 0; r < pages[p].size(); ++r) {
            const PdfTextRun& run = pages[p][r];
            if (run.text == separator)
                texts.append(QList<double>());
            else if (r + 1 < pages[p].size() || run.text != QString::number(p + 1))
                texts.last() << run.size_pt;
        }
    // Drops the list left open by a closing separator, or the initial one when there was no text.
    // Empty lists elsewhere stay, so that positions still match the texts.
    if (texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

QString sizeFault(const QList<double>& sizes_pt, double wanted_pt) {
    // Half a pixel at 1200 per inch is 0.03 pt, the room left for sizes rounded to whole pixels:
    // against 9 pt, 9.02 passes and 9.05 does not. An empty list has no fault.
    const double halfPixel_pt = 0.5 * 72.0 / 1200.0;
    for (int i = 0; i < sizes_pt.size(); ++i)
        if (std::abs(sizes_pt[i] - wanted_pt) > halfPixel_pt)
            return QString("text %1 of %2 at %3 pt, not %4 pt")
                .arg(i + 1)
                .arg(sizes_pt.size())
                .arg(sizes_pt[i])
                .arg(wanted_pt);
    return QString();
}

QStringList pdfPageTexts(const QString& path) {
    QStringList pages;
    for (const QList<PdfTextRun>& runs : pdfPageRuns(path)) {
        QString text;
        for (const PdfTextRun& run : runs)
            text += run.text;
        pages << text;
    }
    return pages;
}

QList<PdfWord> pdfWords(const QString& path) {
    QProcess tool;
    // The final "-" sends the result to standard output. A tool that is not installed, fails or
    // takes over 30 s gives an empty list, the same as a file without words.
    tool.start("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"});
    QList<PdfWord> words;
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return words;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    // Pages and words are matched by one pattern in document order, so each word takes the number
    // and size of the page element before it. Pages count from 0.
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    double width = 0.0, height = 0.0;
    auto it = item.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        QString text = m.captured(7);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
        // Replaced last, so that "&amp;lt;" becomes the text "&lt;" and is not decoded twice into
        // "<".
        text.replace("&amp;", "&");
        words.append({page, width, height, m.captured(3).toDouble(), m.captured(4).toDouble(),
                      m.captured(5).toDouble(), m.captured(6).toDouble(), text});
    }
    return words;
}

QList<QList<PdfWord>> printedLines(const QList<PdfWord>& words) {
    QMap<QPair<int, qint64>, QList<PdfWord>> byTop;
    for (const PdfWord& word : words)
        byTop[{word.page, qRound64(word.yMin * 100)}].append(word);
    QList<QList<PdfWord>> lines;
    for (auto& line : byTop) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        lines.append(line);
    }
    return lines;
}

namespace {

// The words of a text line with the index of their first character.
QList<QPair<int, QString>> wordsOf(const QString& line) {
    QList<QPair<int, QString>> words;
    int i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        const int start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        words.append({start, line.mid(start, i - start)});
    }
    return words;
}

} // namespace

// Returns how many printed lines, from `first` on, together hold exactly the words of `line`, or
// 0. A line of seven words wrapped as five and two gives 2. The pieces must lie on one page and
// number at most `maxPieces`; a blank line gives 0.
int printedPieces(const QList<QList<PdfWord>>& printed, int first, const QString& line, int maxPieces) {
    const auto expected = wordsOf(line);
    int word = 0;
    for (int at = first; at < printed.size() && at - first < maxPieces; ++at) {
        if (at > first && printed[at].first().page != printed[first].first().page)
            return 0;
        for (const PdfWord& got : printed[at])
            if (word >= expected.size() || got.text != expected[word++].second)
                return 0;
        // Tested only after a whole printed line has been used, so a printed line with words
        // beyond the expected ones does not match.
        if (word == expected.size())
            return at - first + 1;
    }
    return 0;
}

int findPrinted(const QList<QList<PdfWord>>& printed, const QString& line, int maxPieces) {
    for (int at = 0; at < printed.size(); ++at)
        if (printedPieces(printed, at, line, maxPieces) > 0)
            return at;
    return -1;
}

// Checks that the table's lines are printed in order and that their words keep to the columns of a
// fixed-width grid. Blank table lines are skipped.
QString printedTableFault(const QList<PdfWord>& words, const QStringList& tableLines, int maxPieces) {
    const QList<QList<PdfWord>> printed = printedLines(words);
    // Every table line in order, from the printed line after the previous
    // one's pieces: (character index, left edge) of every word, by piece.
    QMap<int, QList<QPair<int, double>>> places;
    int next = 0;
    for (const QString& line : tableLines) {
        const auto expected = wordsOf(line);
        if (expected.isEmpty())
            continue;
        // Printed lines that do not match, such as a header repeated on a new page, are passed
        // over. As `next` moves behind the pieces found, two equal table lines need two printings.
        int first = next, count = 0;
        for (; first < printed.size(); ++first)
            if ((count = printedPieces(printed, first, line, maxPieces)) > 0)
                break;
        if (count == 0)
            return (maxPieces == 1 ? "not one printed line: " : "not in printed lines: ") + line;
        // Runs on through the pieces, so a word in a continuation keeps its character index from
        // the full table line.
        int word = 0;
        for (int piece = 0; piece < count; ++piece)
            for (const PdfWord& got : printed[first + piece])
                places[piece].append({expected[word++].first, got.xMin});
        next = first + count;
    }

    // One pitch for all the pieces, from the piece of the most words: its
    // first and last; each piece's grid starts where its own first word says.
    const QList<QPair<int, double>>* widest = nullptr;
    for (const auto& piece : places)
        if (!widest || piece.size() > widest->size())
            widest = &piece;
    // One word gives no distance to measure a pitch from, so there is nothing to check.
    if (!widest || widest->size() < 2)
        return QString();
    const auto& [firstIndex, firstX] = widest->first();
    int lastIndex = firstIndex;
    double lastX = firstX;
    // The list gathers words from many table lines, so the greatest index must be searched for.
    // The longest baseline makes the pitch least sensitive to rounding.
    for (const auto& [index, x] : *widest)
        if (index > lastIndex)
            std::tie(lastIndex, lastX) = std::tie(index, x);
    if (lastIndex == firstIndex)
        return QString();
    // Index 0 at 72 pt and index 60 at 432 pt make cells of 6 pt.
    const double pitch = (lastX - firstX) / (lastIndex - firstIndex);
    for (auto it = places.begin(); it != places.end(); ++it) {
        // Where character 0 would lie on this piece's grid. With a 6 pt pitch, a second piece
        // starting with character 60 at 72 pt has its origin at -288 pt, so character 70 belongs
        // at 132 pt.
        const double origin = it->first().second - it->first().first * pitch;
        for (const auto& [index, x] : *it)
            if (std::abs(x - (origin + index * pitch)) > 0.25 * pitch)
                return QString(
                           "piece %1: a word of character %2 at %3 pt, its column at %4 pt (cells of %5 pt)")
                    .arg(it.key() + 1)
                    .arg(index)
                    .arg(x)
                    .arg(origin + index * pitch)
                    .arg(pitch);
    }
    return QString();
}

QList<double> pdfFontSizes(const QString& path) {
    QList<double> sizes;
    for (const QList<PdfTextRun>& runs : pdfPageRuns(path))
        for (const PdfTextRun& run : runs)
            sizes << run.size_pt;
    return sizes;
}

// Joins both routes: the sizes come from the file's own objects, the boxes from `words`, which
// must have been read from the same file. Text larger than `smallest_pt` is accepted.
QString unreadablePrintFault(const QString& path, const QList<PdfWord>& words, double smallest_pt) {
    const QList<double> sizes = pdfFontSizes(path);
    if (sizes.isEmpty())
        return "no text in " + path;
    const double halfPixel_pt = 0.5 * 72.0 / 1200.0;
    const double smallest = *std::min_element(sizes.begin(), sizes.end());
    if (smallest < smallest_pt - halfPixel_pt)
        return QString("text of %1 pt").arg(smallest);
    // Boxes may touch the page's edge but not cross it.
    for (const PdfWord& word : words)
        if (word.xMin < 0 || word.yMin < 0 || word.xMax > word.pageWidth || word.yMax > word.pageHeight)
            return QString("\"%1\" outside page %2").arg(word.text).arg(word.page + 1);
    return QString();
}

// The first entry of `tableLines` serves as the header and the last as the table's end, so the
// list must not be empty.
QString missingHeaderFault(const QList<PdfWord>& words, const QStringList& tableLines, int maxPieces) {
    const QList<QList<PdfWord>> lines = printedLines(words);
    int lastRow = static_cast<int>(lines.size()) - 1;
    // Searching backwards finds the last printing of the final row, so pages that follow the table
    // need no header.
    while (lastRow >= 0 && printedPieces(lines, lastRow, tableLines.last(), maxPieces) == 0)
        --lastRow;
    if (lastRow < 0)
        return "no last line: " + tableLines.last();
    // A page starts where the page number changes from the line before. The page of the very first
    // line is therefore not examined, and a header wrapped into several pieces still counts.
    for (int i = 1; i <= lastRow; ++i)
        if (lines[i].first().page != lines[i - 1].first().page &&
            printedPieces(lines, i, tableLines.first(), maxPieces) == 0)
            return QString("page %1 starts with \"%2\"")
                .arg(lines[i].first().page + 1)
                .arg(lines[i].first().text);
    return QString();
}
