#pragma once
// The page store of a document: its finished pages end to end in one file, with an in-memory list
// of page starts, so that a document of any length keeps only the page being drawn in memory.
//
// The file is created exclusively in a private folder of this run (a QTemporaryDir made on first
// use, removed at exit); it is removed when the store is destroyed. Nothing is ever written to the
// program folder and nothing is deleted by name pattern.
#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

namespace quintora {

class ArchivioPagine {
public:
    ArchivioPagine() = default;
    ArchivioPagine(const ArchivioPagine&) = delete;
    ArchivioPagine& operator=(const ArchivioPagine&) = delete;

    // Creates the file. False, with errore(), when the folder or the file can't be made.
    bool apri();
    // Appends one page; false, with errore(), when it can't be written whole (a full disk).
    bool accoda(const QByteArray& pagina);
    // Page p (1..pagine()); false when p is outside or the file can't be read.
    bool leggi(std::int32_t pagina, QByteArray& dati);

    std::int32_t pagine() const { return static_cast<std::int32_t>(inizi_.size()) - 1; }
    // The page starts: entry p - 1 is the byte offset of page p, the last one the end of the store.
    const std::vector<qint64>& inizi() const { return inizi_; }
    QString percorso() const;
    QString errore() const { return errore_; }

private:
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<qint64> inizi_{0};
    QString errore_;
};

// The private folder of this run's page stores (empty when it can't be made).
QString CartellaPagine();

} // namespace quintora
