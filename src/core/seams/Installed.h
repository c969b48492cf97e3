#pragma once
// The one way an implementation of a core interface is put in force. The program installs the platform's and
// the windows' implementations at start-up; tests install their doubles for a scope. Until something is
// installed, Get() gives the seam's null object, which answers as "not there" and says so on standard error,
// so a missing installation is never mistaken for an answer.

// Each seam declares its specialisation in its own header, beside the interface, and defines it in its .cpp.
template <class Seam> Seam& NullSeam();

template <class Seam> class Installed {
public:
    static Seam& Get() { return current_ ? *current_ : NullSeam<Seam>(); }
    // nullptr puts the null object back.
    static void Install(Seam* impl) { current_ = impl; }
    static Seam* Current() { return current_; }

private:
    static inline Seam* current_ = nullptr;
};

// Installs impl for the life of a scope and puts the previous implementation back.
template <class Seam> class ScopedInstall {
public:
    explicit ScopedInstall(Seam& impl) : previous_(Installed<Seam>::Current()) { Installed<Seam>::Install(&impl); }
    ~ScopedInstall() { Installed<Seam>::Install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Seam* previous_;
};

// Reports on standard error that a seam was used before anything was installed (once per seam and text).
void ReportMissingSeam(const char* seam, const char* what);
