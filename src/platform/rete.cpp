#include "platform/rete.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

namespace quintora {

namespace {

int timeoutMs = 30'000;

// Pages larger than this are refused: no results page comes near it.
constexpr qint64 MassimoPagina = 64LL * 1024 * 1024;

bool indirizzoAccettato(const QUrl& u) {
    const QString schema = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

QNetworkRequest richiesta(const QUrl& u) {
    QNetworkRequest r(u);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setRawHeader("Cache-Control", "no-cache");
    r.setRawHeader("Pragma", "no-cache");
    r.setTransferTimeout(timeoutMs);
    return r;
}

void attendi(QNetworkReply* reply) {
    if (reply->isFinished()) return;
    QEventLoop ciclo;
    QObject::connect(reply, &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
    ciclo.exec(QEventLoop::ExcludeUserInputEvents);
}

int statoHTTP(QNetworkReply* reply) {
    const QVariant v = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return v.isValid() ? v.toInt() : 0;
}

QString decodifica(const QByteArray& corpo, const QByteArray& tipo) {
    QByteArray charset = "UTF-8";
    for (const QByteArray& parte : tipo.split(';')) {
        const QByteArray p = parte.trimmed();
        if (p.toLower().startsWith("charset=")) charset = p.mid(8).trimmed().replace('"', "");
    }
    QStringDecoder dec(charset.constData());
    if (!dec.isValid()) dec = QStringDecoder(QStringDecoder::Utf8);
    return dec.decode(corpo);
}

} // namespace

void ImpostaTimeoutRete(int millisecondi) { timeoutMs = millisecondi > 0 ? millisecondi : 1; }
int TimeoutRete() { return timeoutMs; }

RispostaHTTP GetHTML(const QString& url) {
    RispostaHTTP r;
    const QUrl u(url, QUrl::StrictMode);
    if (!indirizzoAccettato(u)) {
        r.errore = QStringLiteral("indirizzo non valido: %1").arg(url);
        return r;
    }
    QNetworkAccessManager rete;
    QNetworkReply* reply = rete.get(richiesta(u));
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 ricevuti, qint64) {
        if (ricevuti > MassimoPagina) reply->abort();
    });
    attendi(reply);
    r.stato = statoHTTP(reply);
    r.completata = r.stato > 0 && reply->error() != QNetworkReply::OperationCanceledError;
    if (!r.completata) {
        r.stato = 0;
        r.errore = reply->errorString();
    } else if (r.stato == 200 && reply->error() == QNetworkReply::NoError) {
        r.testo = decodifica(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
    }
    reply->deleteLater();
    return r;
}

bool ScaricaFile(const QString& url, const QString& percorso) {
    const QUrl u(url, QUrl::StrictMode);
    if (!indirizzoAccettato(u) || percorso.isEmpty()) return false;
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return false;

    QNetworkAccessManager rete;
    QNetworkReply* reply = rete.get(richiesta(u));
    bool scritto = true;
    auto copia = [&] {
        if (!reply->isOpen()) return;
        const QByteArray dati = reply->readAll();
        if (statoHTTP(reply) == 200 && !dati.isEmpty() && file.write(dati) != dati.size()) {
            scritto = false;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, copia);
    attendi(reply);
    copia();
    const bool riuscito = scritto && reply->error() == QNetworkReply::NoError && statoHTTP(reply) == 200;
    reply->deleteLater();
    if (!riuscito) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace quintora
