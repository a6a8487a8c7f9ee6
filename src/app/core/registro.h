#pragma once
// The window registry: the classic lifetime of the program's windows.
//
//  * A window is created by its first touch: carica<F>() creates it HIDDEN, registers it and runs
//    its load step (Form_Load) once; later calls return the same object. Touching a window from
//    another one therefore always goes through carica<F>(): `contesto.carica<Form3>()->chkAttivo[0]`.
//  * scarica<F>() runs the unload step (Form_Unload), hides the window and destroys it together
//    with every value it held; the next carica<F>() builds a fresh one with its design defaults.
//    Unloading a window that is not loaded does nothing.
//  * caricata<F>() tells whether F is loaded; trova<F>() returns it or nullptr, without loading.
//
// A registered class derives from QObject (a QWidget/QDialog/QMainWindow, or a plain QObject for a
// model without a window) and from Finestra, and has a constructor taking the Contesto:
//
//     class Form12 : public QDialog, public Finestra {
//         Q_OBJECT
//     public:
//         explicit Form12(Contesto& c);           // builds the controls, hidden, with design values
//         void Form_Load() override;              // the load step, run by the registry
//         void Form_Unload() override;            // optional unload handling
//         int ordineChiusura() const override { return 12; }
//     };
//
// Destruction is deferred (deleteLater), so a window may unload itself from its own handlers; the
// object leaves the registry at once, so a window can be loaded afresh right after its unload.
// The registry belongs to the Contesto (contesto.h), which forwards carica/scarica/caricata/trova.
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace quintora {

class Contesto;

// The lifetime hooks of a registered window.
class Finestra {
public:
    virtual ~Finestra() = default;
    // The load step, run once right after construction, while the window is still hidden.
    virtual void Form_Load() {}
    // The unload step, run before the window is hidden and destroyed.
    virtual void Form_Unload() {}
    // Order in which ChiudiProgramma unloads the windows: lower first. Numbered forms return their
    // number (Form2 -> 2, Form12 -> 12); the others keep the default and go after them.
    virtual int ordineChiusura() const { return 1000; }
    // The system's columns changed (Contesto::AnnunciaColonneCambiate): a window that holds results
    // computed from them forgets those results, keeping what the player typed. A window computing
    // from the columns at that moment does it once the computation has ended, never under it.
    virtual void ColonneCambiate() {}
};

class RegistroFinestre {
public:
    explicit RegistroFinestre(Contesto& contesto) : contesto_(contesto) {}
    RegistroFinestre(const RegistroFinestre&) = delete;
    RegistroFinestre& operator=(const RegistroFinestre&) = delete;
    // Unloads everything left and destroys it at once (the context is going away).
    ~RegistroFinestre();

    template <class F> F* carica() {
        controlla<F>();
        if (F* gia = trova<F>()) return gia;
        F* f = new F(contesto_);
        voci_.push_back(Voce{std::type_index(typeid(F)), static_cast<QObject*>(f), static_cast<Finestra*>(f)});
        f->Form_Load();
        return f;
    }

    template <class F> void scarica() {
        controlla<F>();
        scaricaVoce(std::type_index(typeid(F)));
    }

    template <class F> bool caricata() const { return cerca(std::type_index(typeid(F))) != nullptr; }

    template <class F> F* trova() const {
        controlla<F>();
        const Voce* v = cerca(std::type_index(typeid(F)));
        return v ? static_cast<F*>(v->finestra) : nullptr;
    }

    // The first loaded window that implements the interface I (found by dynamic_cast), or nullptr.
    // How a window reaches another through a narrow interface without including it.
    template <class I> I* trovaInterfaccia() const {
        for (const Voce& v : voci_)
            if (auto* i = dynamic_cast<I*>(v.finestra)) return i;
        return nullptr;
    }

    // Unloads every loaded window but `tranne` (may be nullptr), in ordineChiusura() order, ties in
    // load order. Windows loaded meanwhile by an unload step are unloaded too.
    void scaricaTutte(const Finestra* tranne);

    // Tells every loaded window that the system's columns changed (Finestra::ColonneCambiate), in
    // load order; a window unloaded meanwhile by another one's step is not told.
    void avvisaColonneCambiate();

    // Number of loaded windows.
    int numeroCaricate() const { return static_cast<int>(voci_.size()); }

private:
    struct Voce {
        std::type_index tipo;
        QObject* oggetto;
        Finestra* finestra;
    };

    template <class F> static constexpr void controlla() {
        static_assert(std::is_base_of_v<QObject, F>, "a registered window is a QObject");
        static_assert(std::is_base_of_v<Finestra, F>, "a registered window derives from Finestra");
    }

    const Voce* cerca(std::type_index tipo) const {
        auto it = std::find_if(voci_.begin(), voci_.end(), [&](const Voce& v) { return v.tipo == tipo; });
        return it == voci_.end() ? nullptr : &*it;
    }
    void scaricaVoce(std::type_index tipo);

    Contesto& contesto_;
    std::vector<Voce> voci_;
    bool inChiusura_ = false;  // set by the destructor: destroy at once instead of deferring
};

} // namespace quintora
