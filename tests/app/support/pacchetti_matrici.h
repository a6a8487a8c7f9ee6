#pragma once
// Helpers of the tests of the matrix library and its packages: matrix files, zip packages made
// with libzip, and a snapshot of a folder to compare before and after.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <utility>
#include <zip.h>

namespace quintora::prova {

// A reduction matrix file of the given header and column lines (positions), CR LF line ends.
inline QByteArray MatriceTesto(const QByteArray& n, const QByteArray& r, const QByteArray& g, const QList<QByteArray>& colonne) {
    QByteArray t = n + "\r\n" + r + "\r\n" + g + "\r\n";
    for (const QByteArray& c : colonne) t += "\"" + c + "\"\r\n";
    return t;
}

// A crossword file of a square grid of side 6 or 7 that holds its guarantee: for each row, then
// each column, of a side of 6 the line itself; of a side of 7, `perLinea` columns each leaving out
// one of the line's first `perLinea` positions (any perLinea - 1 positions then lie in one of them).
// "6X6_G5.cru" is CruciverbaTesto(6, 1), "7X7_G3.cru" CruciverbaTesto(7, 4).
inline QByteArray CruciverbaTesto(int lato, int perLinea) {
    QByteArray t;
    for (int verso = 0; verso < 2; ++verso)
        for (int linea = 0; linea < lato; ++linea)
            for (int fuori = 0; fuori < (lato == 6 ? 1 : perLinea); ++fuori) {
                QByteArrayList posizioni;
                for (int k = 0; k < lato; ++k)
                    if (lato == 6 || k != fuori)
                        posizioni << QByteArray::number(verso == 0 ? linea * lato + k + 1 : k * lato + linea + 1);
                std::sort(posizioni.begin(), posizioni.end(), [](const QByteArray& a, const QByteArray& b) { return a.toInt() < b.toInt(); });
                t += "\"" + posizioni.join(' ') + "\"\r\n";
            }
    return t;
}

// A zip archive holding the entries (name, content) in that order; a name ending with '/' is a
// folder entry (its content unused), as `zip -r` writes one before the files of each folder.
inline QByteArray ZipCon(const QList<std::pair<QByteArray, QByteArray>>& voci) {
    QTemporaryDir d;
    const QString percorso = d.filePath(QStringLiteral("p.zip"));
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    for (const auto& [nome, dati] : voci) {
        if (nome.endsWith('/')) {
            zip_dir_add(z, nome.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* s = zip_source_buffer(z, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
        zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    QFile f(percorso);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Every entry of a folder and below: name and the start of its content, "<cartella>" for a folder.
inline QStringList Fotografia(const QString& cartella) {
    QStringList voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        QFile f(p);
        voci << QDir(cartella).relativeFilePath(p) + u'=' +
                    (fi.isDir() ? QStringLiteral("<cartella>")
                                : (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(64)) : QStringLiteral("<?>")));
    }
    voci.sort();
    return voci;
}

} // namespace quintora::prova
