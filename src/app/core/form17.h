#pragma once
// The file progress box: the operation's text in Frame1 ("Salvataggio in corso..." by default;
// callers set "Apertura file in corso...", "Visualizzazione in corso..." or "Aggiornamento in
// corso") and a bar. Caller protocol: carica<Form17>(), set Frame1's title and ImpostaMassimo(),
// Mostra(), ImpostaValore() while working, scarica<Form17>() at the end and on failure.
// The main menus stay enabled.
#include <QDialog>
#include <cstdint>

#include "app/core/registro.h"

class QGroupBox;
class QProgressBar;

namespace quintora {

class Contesto;

class Form17 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form17(Contesto& contesto);

    QGroupBox* Frame1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    int ordineChiusura() const override { return 17; }

    void ImpostaTesto(const QString& testo);
    void ImpostaMassimo(std::int64_t massimo);
    void ImpostaValore(std::int64_t valore);
    // Shows the box, not modal, and repaints it.
    void Mostra();

protected:
    bool event(QEvent* e) override;
    void reject() override {}

private:
    std::int64_t massimo_ = 0;
    std::int64_t scala_ = 1;
};

} // namespace quintora
