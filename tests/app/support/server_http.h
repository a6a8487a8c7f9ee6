#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, living in the test's own thread: the code under
// test waits in a local event loop, during which this server answers.
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <zlib.h>

#include "platform/rete.h"

namespace quintora::prova {

// A compressed stream of `dati`, as a server compresses a page: `finestra` 31 makes a gzip member,
// 15 a zlib stream (Content-Encoding "deflate"), -15 a raw deflate stream.
inline QByteArray Gzip(const QByteArray& dati, int finestra = 31) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, finestra, 8, Z_DEFAULT_STRATEGY) != Z_OK) qFatal("deflateInit2");
    QByteArray uscita(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(dati.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dati.constData()));
    zs.avail_in = static_cast<uInt>(dati.size());
    zs.next_out = reinterpret_cast<Bytef*>(uscita.data());
    zs.avail_out = static_cast<uInt>(uscita.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) qFatal("deflate");
    uscita.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return uscita;
}

// A gzip member that inflates to `quanti` zero bytes, about a thousandth of that in size: a
// compression bomb. Made of copies of one raw deflate segment of a MiB of zeros ended by a full
// flush (byte-aligned, owing nothing to what came before it), then the rest and the end.
inline QByteArray GzipDiZeri(qint64 quanti) {
    constexpr qint64 MiB = 1024 * 1024;
    const QByteArray zeri(MiB, '\0');
    auto segmento = [&zeri](qint64 n, int flush) {
        z_stream zs{};
        if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) qFatal("deflateInit2");
        QByteArray uscita(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(n)) + 16), '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeri.constData()));
        zs.avail_in = static_cast<uInt>(n);
        zs.next_out = reinterpret_cast<Bytef*>(uscita.data());
        zs.avail_out = static_cast<uInt>(uscita.size());
        if (deflate(&zs, flush) != (flush == Z_FINISH ? Z_STREAM_END : Z_OK) || zs.avail_in != 0) qFatal("deflate");
        uscita.resize(static_cast<qsizetype>(zs.total_out));
        deflateEnd(&zs);
        return uscita;
    };
    const qint64 resto = quanti % MiB;
    const uLong crcMiB = crc32(0, reinterpret_cast<const Bytef*>(zeri.constData()), static_cast<uInt>(MiB));
    uLong crc = crc32(0, Z_NULL, 0);
    for (qint64 i = 0; i < quanti / MiB; ++i) crc = crc32_combine(crc, crcMiB, MiB);
    crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef*>(zeri.constData()), static_cast<uInt>(resto)), resto);

    QByteArray uscita("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    uscita += segmento(MiB, Z_FULL_FLUSH).repeated(static_cast<qsizetype>(quanti / MiB));
    uscita += segmento(resto, Z_FINISH);
    for (const quint32 v : {static_cast<quint32>(crc), static_cast<quint32>(quanti & 0xffffffff)})
        for (int b = 0; b < 4; ++b) uscita += static_cast<char>((v >> (8 * b)) & 0xff);
    return uscita;
}

class ServerHTTP {
public:
    struct Risposta {
        int stato = 200;
        QByteArray corpo;
        QByteArray tipo = "text/html; charset=utf-8";
        QByteArray location;     // for redirects
        bool silenzio = false;   // accept the request and never answer
        qint64 dichiarata = -1;  // Content-Length to declare; -1: the body's own size. Larger: the
                                 // connection closes after the body, cutting the transfer short
        int intervalloMs = 0;    // > 0: the body goes out one byte every intervalloMs
        bool senzaFine = false;  // no Content-Length; the body repeats until the client goes away
        QByteArray codifica;     // Content-Encoding to declare (the body is sent as given)
        bool senzaLunghezza = false;  // no Content-Length: the body ends when the connection closes
        bool aPezzi = false;     // chunked, in pieces of at most 64 bytes
        bool senzaUltimoPezzo = false;  // chunked and cut: the connection closes before the last chunk
        bool http10 = false;     // an HTTP/1.0 answer ("HTTP/1.0 200 X")
    };

    static Risposta html(const QByteArray& corpo, const QByteArray& tipo = "text/html; charset=utf-8") {
        Risposta r;
        r.corpo = corpo;
        r.tipo = tipo;
        return r;
    }
    static Risposta conStato(int stato, const QByteArray& location = {}) {
        Risposta r;
        r.stato = stato;
        r.location = location;
        return r;
    }
    // Declares `dichiarata` bytes and closes the connection after the body.
    static Risposta tronca(const QByteArray& corpo, qint64 dichiarata) {
        Risposta r = html(corpo);
        r.dichiarata = dichiarata;
        return r;
    }
    // Sends the body one byte every `intervalloMs`.
    static Risposta lenta(const QByteArray& corpo, int intervalloMs) {
        Risposta r = html(corpo);
        r.intervalloMs = intervalloMs;
        return r;
    }
    // Repeats `corpo` for ever, without a declared length.
    static Risposta senzaFine(const QByteArray& corpo) {
        Risposta r = html(corpo, "application/octet-stream");
        r.senzaFine = true;
        return r;
    }
    // The body ends when the connection closes: a cut one looks just as whole.
    static Risposta senzaLunghezza(const QByteArray& corpo) {
        Risposta r = html(corpo);
        r.senzaLunghezza = true;
        return r;
    }
    // As an HTTP/1.0 server answers: no length, the body ends when the connection closes.
    static Risposta senzaLunghezzaHttp10(const QByteArray& corpo) {
        Risposta r = senzaLunghezza(corpo);
        r.http10 = true;
        return r;
    }
    // Chunked; `tagliata`: the connection closes before the last (empty) chunk.
    static Risposta aPezzi(const QByteArray& corpo, bool tagliata = false) {
        Risposta r = html(corpo);
        r.aPezzi = true;
        r.senzaUltimoPezzo = tagliata;
        return r;
    }
    static Risposta muta() {
        Risposta r;
        r.silenzio = true;
        return r;
    }

    // Network time-outs long enough for a busy machine, set before each test function; the
    // functions that test a time-out shorten them.
    static void TempiLarghi() {
        ImpostaTimeoutRete(30'000);
        ImpostaScadenzaRete(60'000);
    }

    // The server as new, for the next test function: no pages, requests or open connections left.
    void rinnova() {
        this->~ServerHTTP();
        new (this) ServerHTTP;
    }

    ServerHTTP() = default;
    ServerHTTP(const ServerHTTP&) = delete;
    ServerHTTP& operator=(const ServerHTTP&) = delete;
    // Connections still open (a silent answer nobody waited out) are dropped without running their
    // handlers, which would reach members already destroyed.
    ~ServerHTTP() {
        QObject::disconnect(&server_, nullptr, nullptr, nullptr);
        for (QTcpSocket* s : server_.findChildren<QTcpSocket*>()) QObject::disconnect(s, nullptr, nullptr, nullptr);
    }

    bool avvia() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                aperti_ << s;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { leggi(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    aperti_.removeAll(s);
                    buffer_.remove(s);
                    s->deleteLater();
                });
            }
        });
        return server_.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QString url(const QString& percorso) const { return base() + percorso; }

    void imposta(const QString& percorso, Risposta r) { risposte_[percorso] = std::move(r); }
    void pagina(const QString& percorso, const QByteArray& corpo) { imposta(percorso, html(corpo)); }

    // Paths requested, in order, and the raw header block of each request.
    QStringList richieste;
    // The pages asked, in order, a page asked again right after itself counted once. Qt's HTTP
    // layer sends a GET again on a new connection when it sees the server close the old one before
    // it has read the answer (as it does for a kept-alive connection that went stale), and this
    // server closes every connection right after its answer: on a busy machine the repeat of a page
    // the program asked once reaches the server late, during the next update.
    QStringList pagineChieste() const {
        QStringList pagine;
        for (const QString& p : richieste)
            if (pagine.isEmpty() || pagine.last() != p) pagine << p;
        return pagine;
    }
    QList<QByteArray> intestazioni;
    qint64 byteInviati = 0;  // body bytes written to every client so far
    // Runs as each request arrives, before the answer: while the client waits for it.
    std::function<void(const QString& percorso)> allaRichiesta;

private:
    void leggi(QTcpSocket* s) {
        QByteArray& buf = buffer_[s];
        buf += s->readAll();
        const auto fine = buf.indexOf("\r\n\r\n");
        if (fine < 0) return;
        const QByteArray testa = buf.left(fine);
        buf.clear();
        const QList<QByteArray> prima = testa.split('\n').value(0).trimmed().split(' ');
        const QString percorso = QString::fromLatin1(prima.value(1));
        richieste << percorso;
        intestazioni << testa;
        if (allaRichiesta) allaRichiesta(percorso);

        const auto it = risposte_.find(percorso);
        Risposta r = it != risposte_.end() ? it->second : conStato(404);
        if (r.silenzio) return;
        QByteArray out = (r.http10 ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(r.stato) + " X\r\n";
        out += "Content-Type: " + r.tipo + "\r\n";
        if (!r.codifica.isEmpty()) out += "Content-Encoding: " + r.codifica + "\r\n";
        if (r.aPezzi) out += "Transfer-Encoding: chunked\r\n";
        if (!r.senzaFine && !r.senzaLunghezza && !r.aPezzi)
            out += "Content-Length: " + QByteArray::number(r.dichiarata >= 0 ? r.dichiarata : r.corpo.size()) + "\r\n";
        if (!r.location.isEmpty()) out += "Location: " + r.location + "\r\n";
        out += "Connection: close\r\n\r\n";
        s->write(out);
        if (r.senzaFine) {
            // Keeps a few pieces queued while the client reads; stops when it goes away.
            auto rifornisci = [this, s, corpo = r.corpo] {
                while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * corpo.size()) {
                    s->write(corpo);
                    byteInviati += corpo.size();
                }
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, rifornisci);
            rifornisci();
        } else if (r.intervalloMs > 0) {
            auto* orologio = new QTimer(s);
            QObject::connect(orologio, &QTimer::timeout, s, [this, s, orologio, corpo = r.corpo, inviati = qsizetype(0)]() mutable {
                if (inviati >= corpo.size()) {
                    orologio->stop();
                    s->disconnectFromHost();
                    return;
                }
                s->write(corpo.mid(inviati++, 1));
                ++byteInviati;
            });
            orologio->start(r.intervalloMs);
        } else if (r.aPezzi) {
            for (qsizetype i = 0; i < r.corpo.size(); i += 64) {
                const QByteArray pezzo = r.corpo.mid(i, 64);
                s->write(QByteArray::number(pezzo.size(), 16) + "\r\n" + pezzo + "\r\n");
                byteInviati += pezzo.size();
            }
            if (!r.senzaUltimoPezzo) s->write("0\r\n\r\n");
            s->disconnectFromHost();
        } else {
            s->write(r.corpo);
            byteInviati += r.corpo.size();
            s->disconnectFromHost();
        }
    }

    QTcpServer server_;
    std::map<QString, Risposta> risposte_;
    QHash<QTcpSocket*, QByteArray> buffer_;
    QList<QTcpSocket*> aperti_;
};

} // namespace quintora::prova
