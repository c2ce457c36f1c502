// What the programs for one gutter and one grate share: their data, their iteration and their tables.
#pragma once

#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "steady/gutters/street.hpp"

namespace thalweg {

struct Dialogue;

struct Inlet {
    int IO = 0;   ///< output unit
    real ERR = 0; ///< tolerance of the Newton iteration
    Street street{};
    GrateData grate{};
    real L = 0;   ///< length of the gutter
    real DX = 0;  ///< step along it
    real Qin = 0; ///< discharge at its head
    real q = 0;   ///< inflow for each unit of its length, q*

    /// The data of a gutter that is fed at its head, and of its grate.
    static Inlet fed_gutter_from_keyboard();

    /// Chooses the units by the g that was read, and checks the street and the grate.
    void accept();
    void check_gutter() const;
    void check_inflows() const;

    /// The discharge at the end of a gutter that is fed at its head.
    real Qg() const { return Qin + q * L; }

    /// The profile of such a gutter from the depth Yl at its head.
    Profile fed_gutter(real Yl) const { return street.along_gutter({Qin, q}, Yl, 0, L, DX); }

    /// Newton's method with its trace. `on_failure` says where the start leads nowhere, and what to try; `update`
    /// applies the corrections, where they are not to be taken whole.
    void solve(std::span<real> X, Residuals<real> fun, std::string_view on_failure,
               std::function<void(std::span<const real>)> update = {}) const;

    /// In each problem of an inlet the unknowns before the last are depths, and the last equation balances the
    /// discharges. A settled root must keep these depths above 0, and meet each equation within 5 %: of the
    /// deepest of them, or of Qg. Where it does not, this warns, and the run ends with exit code 1.
    void judge_root(std::span<const real> X, Residuals<real> fun) const;

    /// The problems of a dialogue in turn: the first is solved from the guesses in X, each later one from the
    /// solution before, until the user stops. results(dialogue) writes a problem's results; next() reads the new
    /// discharges. `from_guesses` and `from_solution` say why each start may lead nowhere, and what to try.
    [[noreturn]] void solve_in_turn(std::span<real> X, Residuals<real> fun, std::string_view from_guesses,
                                    std::string_view from_solution, Callback<void(Dialogue&)> results,
                                    Callback<void()> next) const;

    void write_gutter_table(const Profile& gutter) const;
    void write_grate_table(const Profile& over_grate) const;

    /// Both tables of a gutter that is fed at its head, from the depths Yl and Yr at its ends.
    void write_fed_profiles(real Yl, real Yr) const;
};

/// Which results the user wants of a problem.
struct Wanted {
    bool record;   ///< one line, on the unit after the output unit
    bool profiles; ///< the summary and the tables
};

/// The questions after each problem. A slash keeps the answer given last time, as it does everywhere.
struct Dialogue {
    int IOPT = 0;
    int another = 0;

    Wanted ask_what_to_write();
    bool ask_for_another_problem();
};

} // namespace thalweg
