#pragma once
// Inflation of an HTTP body that came compressed (Content-Encoding gzip, x-gzip or deflate), piece
// by piece as its bytes arrive. The inflated bytes go out one block at a time (at most
// Decompressione::Blocco bytes) to the caller's sink and are counted against a limit as they come
// out: a small piece that would inflate to gigabytes stops as soon as its output would pass the
// limit, having handed out no more than the limit and holding no more than one block.
//
// gzip: a body of several members one after the other (as `cat a.gz b.gz` makes) is one body, and
// nothing in it tells which member is the last. deflate: one zlib stream, or one raw deflate stream as some
// servers send it; nothing may follow its end.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <zlib.h>

namespace quintora {

enum class EsitoInflazione {
    Inflati,        // the whole piece taken, its inflated bytes handed out
    NonValidi,      // not a stream of the encoding, or bytes after the end of a deflate stream
    OltreIlLimite,  // the inflated bytes would pass the limit: the block that would pass it is not handed out
    Fermata,        // the sink refused a block
};

class Decompressione {
public:
    static constexpr qsizetype Blocco = 64 * 1024;

    // `codifica`: the Content-Encoding of the answer, lower case. `limite`: how many inflated bytes
    // the whole body may have.
    Decompressione(const QByteArray& codifica, qint64 limite);
    ~Decompressione();
    Decompressione(const Decompressione&) = delete;
    Decompressione& operator=(const Decompressione&) = delete;

    // Inflates the next piece of the body, handing each block out to `consegna` as soon as it is
    // inflated; `consegna` returns false to stop. Anything but Inflati ends the inflation: every
    // later call returns the same.
    EsitoInflazione inflata(QByteArrayView dati, const std::function<bool(QByteArrayView blocco)>& consegna);

    // What came so far ends where a gzip member or the deflate stream ends, and nothing went wrong.
    // Needed for a whole body, but not enough: a gzip body cut right after one of its members ends
    // there too.
    bool finita() const { return finita_ && esito_ == EsitoInflazione::Inflati; }
    // Inflated bytes handed out so far.
    qint64 inflati() const { return inflati_; }

private:
    EsitoInflazione ferma(EsitoInflazione esito) { return esito_ = esito; }

    z_stream zs_{};
    QByteArray blocco_;
    qint64 limite_;
    qint64 inflati_ = 0;
    bool pronta_ = false;
    bool gzip_ = false;    // members may follow one another
    bool deflate_ = false; // a raw deflate stream is tried when the zlib header is missing
    bool provataGrezza_ = false;
    QByteArray primi_;     // deflate: the body's first two bytes, for a raw stream read again
    bool finita_ = false;
    EsitoInflazione esito_ = EsitoInflazione::Inflati;
};

} // namespace quintora
