#include "platform/decompressione.h"

#include <algorithm>

namespace quintora {

Decompressione::Decompressione(const QByteArray& codifica, qint64 limite)
    : blocco_(Blocco, Qt::Uninitialized), limite_(limite) {
    zs_.zalloc = Z_NULL;
    zs_.zfree = Z_NULL;
    zs_.opaque = Z_NULL;
    // 32 + 15: a gzip or a zlib stream, told by its header.
    pronta_ = inflateInit2(&zs_, 32 + MAX_WBITS) == Z_OK;
    if (!pronta_) esito_ = EsitoInflazione::NonValidi;
    gzip_ = codifica == "gzip" || codifica == "x-gzip";
    deflate_ = codifica == "deflate";
}

Decompressione::~Decompressione() {
    if (pronta_) inflateEnd(&zs_);
}

EsitoInflazione Decompressione::inflata(QByteArrayView dati, const std::function<bool(QByteArrayView blocco)>& consegna) {
    if (esito_ != EsitoInflazione::Inflati) return esito_;
    // The zlib header is told by the body's first two bytes, which may have come in an earlier piece.
    const qsizetype primiPrima = primi_.size();
    if (deflate_ && primi_.size() < 2) primi_.append(dati.first(std::min<qsizetype>(2 - primi_.size(), dati.size())));
    QByteArray daCapo;  // what a raw stream is read from, when the zlib header is missing
    auto leggiDa = [&](QByteArrayView ingresso) {
        zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ingresso.data()));
        zs_.avail_in = static_cast<uInt>(ingresso.size());
    };
    leggiDa(dati);
    for (;;) {
        if (finita_) {
            if (zs_.avail_in == 0) return esito_;
            // Bytes after the end: the next gzip member, or not part of the body.
            if (!gzip_ || inflateReset2(&zs_, 16 + MAX_WBITS) != Z_OK) return ferma(EsitoInflazione::NonValidi);
            finita_ = false;
        }
        zs_.next_out = reinterpret_cast<Bytef*>(blocco_.data());
        zs_.avail_out = static_cast<uInt>(Blocco);
        const int esito = inflate(&zs_, Z_NO_FLUSH);
        if (esito == Z_DATA_ERROR && deflate_ && !provataGrezza_ && zs_.total_in <= 2) {
            // "deflate" sent as a raw stream, without the zlib header some servers leave out: read
            // again from the body's first byte.
            provataGrezza_ = true;
            inflateEnd(&zs_);
            pronta_ = inflateInit2(&zs_, -MAX_WBITS) == Z_OK;
            if (!pronta_) return ferma(EsitoInflazione::NonValidi);
            daCapo = primi_.left(primiPrima);
            daCapo.append(dati);
            leggiDa(daCapo);
            continue;
        }
        if (esito != Z_OK && esito != Z_STREAM_END && esito != Z_BUF_ERROR) return ferma(EsitoInflazione::NonValidi);
        const qsizetype prodotti = Blocco - static_cast<qsizetype>(zs_.avail_out);
        if (prodotti > 0) {
            if (prodotti > limite_ - inflati_) return ferma(EsitoInflazione::OltreIlLimite);
            inflati_ += prodotti;
            if (!consegna(QByteArrayView(blocco_.constData(), prodotti))) return ferma(EsitoInflazione::Fermata);
        }
        if (esito == Z_STREAM_END) {
            finita_ = true;
            continue;
        }
        // A block not filled: the piece is used up and nothing is left to come out of it.
        if (zs_.avail_out > 0) return esito_;
    }
}

} // namespace quintora
