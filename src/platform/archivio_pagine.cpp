/*
 * CartellaPagine makes one temporary folder for the run on first use. ArchivioPagine::apri creates
 * its file there and resets the page starts. accoda writes each page at the recorded end and
 * appends the new end, and leggi reads a page as the span between two consecutive starts. apri
 * must come first.
 */
#include "platform/archivio_pagine.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

namespace quintora {

QString CartellaPagine() {
    // Kept for the whole run; it is made again when it failed or its folder has been removed from
    // outside.
    static std::unique_ptr<QTemporaryDir> cartella;
    if (!cartella || !cartella->isValid() || !QDir(cartella->path()).exists())
        cartella = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quintora-stampa-XXXXXX"));
    return cartella->isValid() ? cartella->path() : QString();
}

bool ArchivioPagine::apri() {
    const QString cartella = CartellaPagine();
    if (cartella.isEmpty()) {
        errore_ = QStringLiteral("Impossibile creare la cartella temporanea delle pagine di stampa.");
        return false;
    }
    file_ = std::make_unique<QTemporaryFile>(cartella + QStringLiteral("/pagine-XXXXXX.dat"));
    if (!file_->open()) {
        errore_ = QStringLiteral("Impossibile creare il file delle pagine di stampa: ") + file_->errorString();
        file_.reset();
        return false;
    }
    // Back to a single start of 0, so a store opened again begins with zero pages.
    inizi_.assign(1, 0);
    return true;
}

bool ArchivioPagine::accoda(const QByteArray& pagina) {
    if (!file_) {
        errore_ = QStringLiteral("Il file delle pagine di stampa non è aperto.");
        return false;
    }
    // Writes at the recorded end rather than the current position, since leggi moves the position.
    const qint64 fine = inizi_.back();
    if (!file_->seek(fine) || file_->write(pagina) != pagina.size() || !file_->flush()) {
        errore_ = QStringLiteral("Impossibile scrivere il file delle pagine di stampa: ") + file_->errorString();
        // Nothing half-written stays behind the last good page.
        if (::ftruncate(file_->handle(), fine) != 0) file_->resize(fine);
        return false;
    }
    // Pages of 100 and 50 bytes give starts {0, 100, 150}, so pagine() is 2.
    inizi_.push_back(fine + pagina.size());
    return true;
}

bool ArchivioPagine::leggi(std::int32_t pagina, QByteArray& dati) {
    if (!file_ || pagina < 1 || pagina > pagine()) {
        errore_ = QStringLiteral("Pagina inesistente.");
        return false;
    }
    const qint64 inizio = inizi_[static_cast<std::size_t>(pagina - 1)];
    // In the example above, page 2 is 150 - 100 = 50 bytes from offset 100.
    const qint64 lunghezza = inizi_[static_cast<std::size_t>(pagina)] - inizio;
    if (!file_->seek(inizio)) return false;
    dati = file_->read(lunghezza);
    // A short read counts as a failure but leaves errore_ unchanged.
    return dati.size() == lunghezza;
}

QString ArchivioPagine::percorso() const { return file_ ? file_->fileName() : QString(); }

} // namespace quintora
