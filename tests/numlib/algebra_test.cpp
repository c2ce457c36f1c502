// Linear systems, iterations, splines and polynomials.
#include "numlib/numlib.hpp"
#include "platform/console.hpp"
#include "tests/support/expect.hpp"

#include <numbers>

namespace thalweg::test {
namespace {

using Vector = std::span<real>;
using Given = std::span<const real>;

void expect_near(Given actual, const std::vector<double>& expected, double tolerance = 1e-5) {
    // The expected list sets the length. The actual values must be at least as many, and those
    // beyond it are not compared.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST(Solveq, FormsWhatEachModeAsksFor) {
    // Rows (0 2 1), (1 1 0), (2 0 3), stored by columns 4 apart. The determinant is -8.
    const std::vector<double> inverse{-0.375, 0.375, 0.25, 9, 0.75, 0.25, -0.5, 9, 0.125, -0.125, 0.25};
    const std::vector<double> given{7, 3, 11}, solution{1, 2, 3}, last_column{0.125, -0.125, 0.25};
    // What B holds afterwards depends on the mode: it is untouched in 0 and 3, the solution in 1,
    // 4 and 6, and the last column of the inverse in 2, 5 and 7, where B has served as working
    // space for the columns.
    const struct {
        int itype;
        const std::vector<double>& B;
        bool inverts, determinant;
    } modes[] = {{0, given, false, false},  {1, solution, false, false}, {2, last_column, true, false},
                 {3, given, false, true},   {4, solution, true, false},  {5, last_column, true, true},
                 {6, solution, true, true}, {7, last_column, true, true}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.itype);
        // The first pivot is 0, so no mode can succeed without exchanging rows.
        std::array<real, 12> A{0, 1, 2, 9, 2, 1, 0, 9, 1, 0, 3, 9};
        std::array<real, 3> B{7, 3, 11};
        std::array<int, 3> indx{};
        real dd = 0;
        EXPECT_TRUE(solveq(3, 1, 4, A, B, mode.itype, dd, indx));
        expect_near(B, mode.B);
        // Where no determinant is asked for, dd holds the sign of the row exchanges, 1 or -1, and
        // only its size is compared.
        EXPECT_NEAR(mode.determinant ? dd : std::abs(dd), mode.determinant ? -8 : 1, 1e-5);
        if (mode.inverts)
            expect_near(A, inverse);
    }
}

TEST(Solveq, ReplacesAZeroPivotAndStopsOnlyAtARowOfZeros) {
    std::array<real, 4> A{1, 2, 2, 4};
    std::array<int, 2> indx{};
    real dd = 0;
    // Each candidate is weighed against the largest entry of its row: 1/2 in the first row and 2/4
    // in the second, which is a tie.
    EXPECT_FALSE(dcompos(A, 2, 2, indx, dd));
    EXPECT_EQ(indx[0], 1); // of equal candidates the later row wins
    // After the exchange the second pivot is 2 - 0.5·4 = 0. The small number in its place lets the
    // decomposition finish, and the result false tells the caller about it.
    EXPECT_EQ(A[3], 1e-10F);

    A = {};
    std::array<real, 2> B{};
    // A row of zeros has no largest entry to weigh against, so here the run ends. The two variants
    // differ in exit code and wording, and both must stay as they are.
    expect_outcome(run_routine({}, [&] { by_solveq({A, 2}, B); }), {.exit_code = 1, .shows = {"Singular matrix."}});
    expect_outcome(run_routine({},
                               [&] {
                                   by_solveq_on_rows({A, 2}, B);
                               }),
                   {.exit_code = 3, .shows = {"Singular matrix in routine DCOMPOS"}});
}

TEST(Solveq, ScratchFileIsRemovedAndReplacesNothing) {
    // Twice the identity with a 1 in row 0, column 1: its inverse has -1/4 there.
    const auto invert = [](int n, bool by_rows) {
        return [=] {
            std::vector<real> cells(n * n), B(n, 4);
            // A view of the cells, not a copy, so writing to A fills what solveq gets. Exchanging
            // the two steps makes A(0, 1) the same element whether the matrix is stored by rows or
            // by columns.
            const Matrix A{cells, n, by_rows ? 1 : n, by_rows ? n : 1};
            for (int i = 0; i < n; ++i)
                A(i, i) = 2;
            A(0, 1) = 1;
            std::vector<int> indx(n);
            real dd = 0;
            by_rows ? solveq(n, cells, B, 4, dd, indx)
                    : solveq(n, 1, n, cells, B, 4, dd, indx, SolverForm::scratch_file);
            say("corner", A(0, 1), A(1, 0));
        };
    };
    const Problem occupied{.files = {{"TEMP.DAT", "mine"}}};
    for (const bool by_rows : {false, true}) {
        const Outcome done = run_routine({}, invert(11, by_rows));
        // With B all 4, row 1 gives 2 and row 0 gives (4 - 2)/2 = 1, the 1.00 in the printed
        // solution. A(1, 0) stays 0, so a transposed inverse would be noticed.
        expect_outcome(
            done, {.shows = {by_rows ? "Solution Vector" : "SOLUTION VECTOR", "{1.00}", "corner {-0.25} {0}"}});
        EXPECT_TRUE(done.files.empty());

        // A file of that name that was there before ends the run, and its content must be left as
        // it was.
        const Outcome refused = run_routine(occupied, invert(11, by_rows));
        EXPECT_EQ(refused.exit_code, by_rows ? 3 : 1);
        EXPECT_EQ(refused.text("TEMP.DAT"), "mine");
    }
    // Order 10 is solved without the scratch file, so the file that is in the way does not matter.
    // At 11 it does.
    EXPECT_EQ(run_routine(occupied, invert(10, false)).exit_code, 0);
}

TEST(Elimination, MeetsAZeroPivotOnlyWithoutExchanges) {
    const auto solved = [](LinearSolver<real> solver, real corner) {
        // Stored by columns, the rows are (corner 2 1), (1 1 0) and (2 0 3). Adding the corner to
        // the first right side keeps the solution at 1, 2, 3 whatever the corner is.
        std::array<real, 9> A{corner, 1, 2, 2, 1, 0, 1, 0, 3};
        std::array<real, 3> b{7 + corner, 3, 11};
        solver({A, 3}, b);
        return b;
    };
    expect_near(solved(eliminate, 5), {1, 2, 3});
    expect_near(solved(eliminate_with_exchanges, 0), {1, 2, 3});
    // Plain elimination divides by the corner, and with 0 there the result is not finite. It
    // reports nothing itself, so a caller has to look at the numbers.
    EXPECT_FALSE(std::isfinite(solved(eliminate, 0)[0]));
}

TEST(Elimination, SolvesABandWithZerosOnItsDiagonal) {
    constexpr int n = 12;
    BandMatrix<double> A{n, 2, 3};
    std::vector<double> b(n);
    for (int i = 0; i < n; ++i) {
        // Two entries below the diagonal and three above it, cut off at the ends of the matrix.
        // Row 0 has columns 0 to 3 and row 11 has columns 9 to 11.
        for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 3); ++j) {
            A(i, j) = i == j ? 0 : std::sin(3 * i + j * j);
            // The right side is built from the solution b[j] = j, so no reference solver is
            // needed.
            b[i] += A(i, j) * j;
        }
    }
    band_solve(A, b);
    for (int j = 0; j < n; ++j)
        EXPECT_NEAR(b[j], j, 1e-9);
}

/// A circle of radius 5 and the line y = x + 1 meet at (3, 4).
void circle_and_line(Given X, Vector F) {
    F[0] = square(X[0]) + square(X[1]) - 25;
    F[1] = X[1] - X[0] - 1;
}

TEST(Newton, ConvergesFromAnUnknownThatIsZero) {
    // An increment taken purely as a share of the unknown would be 0 here, and the difference
    // quotient 0/0. The line and the circle also meet at (-4, -3), so the start decides which
    // solution is found.
    std::array<real, 2> X{0, 6};
    EXPECT_TRUE(newton(X, circle_and_line, {.tolerance = 1e-5F}).converged);
    expect_near(X, {3, 4});

    double x = 1;
    const auto fun = [](std::span<const double> v, std::span<double> F) { F[0] = v[0] * v[0] - 2; };
    // The same iteration in double precision, with increments that step backwards and a tolerance
    // single precision could not reach.
    newton({&x, 1}, fun, {.tolerance = 1e-13, .increment = {.relative = -0.001, .absolute = -0.001}});
    EXPECT_NEAR(x, std::numbers::sqrt2, 1e-14);
}

TEST(Newton, MeasuresAnAdjustedCorrectionButNotARelaxedOne) {
    real x = 10;
    const auto fun = [](Given X, Vector F) { F[0] = X[0] - 2; };
    // The residual 8 over the Jacobian 1 gives a correction of 8. The adjustment halves it to 4,
    // which is what is reported, and the update then moves x by 4/4 = 1, from 10 to 9. As a trial,
    // the iteration may stop after one step without a complaint.
    const Iteration outcome = newton({&x, 1}, fun,
                                     {.limit = 1,
                                      .role = Role::trial,
                                      .jacobian = [](Given, Matrix J) { J(0, 0) = 1; },
                                      .adjust = [](Vector d) { d[0] /= 2; },
                                      .update = [&](Given d) { x -= d[0] / 4; }});
    EXPECT_EQ(outcome.correction, 4);
    EXPECT_EQ(x, 9);
}

TEST(Newton, LaysAFailureInsideItAtTheDoorOfTheGuesses) {
    // A level residual makes the Jacobian singular, which is said as such; a residual with no finite value is the
    // arithmetic error, which the iteration's own explanation follows. Neither is said once the iteration is over.
    const Residuals<real> level = [](Given, Vector F) { F[0] = 1; };
    // The difference is 0 at any finite X[0], so this divides by zero wherever the iteration goes.
    const Residuals<real> infinite = [](Given X, Vector F) { F[0] = 1 / (X[0] - X[0]); };
    const auto solve = [](Residuals<real> fun, std::string_view explanation) {
        return [=] {
            real x = 1;
            newton({&x, 1}, fun, {.on_failure = explanation});
        };
    };
    const std::string explanation = "the guesses lead nowhere: try others";
    expect_outcome(run_routine({}, solve(level, explanation)),
                   {.exit_code = 1,
                    .shows = {"Singular matrix."},
                    .complaint = "the equations have no solution near the guesses"});
    expect_outcome(run_routine({}, solve(infinite, explanation)), {.exit_code = 1, .complaint = explanation});

    const Outcome after = run_routine({}, [] {
        { const FailureExplanation gone("words of an iteration that has ended"); }
        fail("Singular matrix.");
    });
    EXPECT_EQ(after.errors.find("words"), std::string::npos) << after.errors;
}

/// x² = 4, where a computation inside the equations (a profile, say) cannot go on beyond x = `reach`: there it
/// leaves the failure to the iteration, and its residual is of no use.
struct ReachedSquare {
    real reach;
    int failures = 0;

    real operator()(real x) {
        if (x > reach) {
            ++failures;
            // The message takes x by value, because the iteration may raise the failure after this
            // call has returned. The number returned next matters only when the failure is
            // deferred. It is far from any residual near the root, so using it by mistake would
            // lead the search astray.
            fail_or_defer([x] { refuse("the profile cannot go on at x = ", x); });
            return 1234;
        }
        return x * x - 4;
    }
};

TEST(Newton, TakesATrialThatCannotBeEvaluatedNearerTheLastGoodPoint) {
    const auto newton_from = [](real x, real reach, int* failures = nullptr) {
        ReachedSquare square{reach};
        // Captured by reference, so that the failures counted in the copy-prone function object
        // reach the caller's counter.
        const Residuals<real> fun = [&](Given X, Vector F) { F[0] = square(X[0]); };
        const Iteration outcome = newton({&x, 1}, fun, {.tolerance = 1e-6F, .on_failure = "try another x"});
        if (failures != nullptr)
            *failures = square.failures;
        EXPECT_TRUE(outcome.converged);
        return x;
    };
    // From 0.6 the first correction leads to 3.62, and half of it to 2.11. From 2.99 the difference quotient looks
    // back, to 2.975, since 3.005 lies beyond the reach.
    int failures = 0;
    EXPECT_NEAR(newton_from(0.6F, 3, &failures), 2, 1e-6);
    EXPECT_EQ(failures, 1);
    EXPECT_NEAR(newton_from(2.99F, 3, &failures), 2, 1e-6);
    EXPECT_EQ(failures, 1);
    // A first guess beyond the reach, or a correction that no halving brings within it, ends the run on the failure
    // of the first trial, with the solve's own explanation.
    expect_outcome(run_routine({}, [&] { newton_from(3.5F, 3); }),
                   {.exit_code = 1, .complaint = "the profile cannot go on at x = 3.5"});
    // The first correction from 1 is 3/2.005 = 1.496, which gives the 2.496 in the message. After
    // seven halvings the trial is at 1.0117, still beyond 1.01.
    const Outcome halved_in_vain = run_routine({}, [&] { newton_from(1, 1.01F); });
    EXPECT_EQ(halved_in_vain.exit_code, 1);
    EXPECT_TRUE(shows(halved_in_vain.errors, {"the profile cannot go on at x = {2.496}", "try another x"}))
        << halved_in_vain.errors;
}

TEST(Newton, TakesATrialWithoutFiniteResidualsNearerOnlyWhereTheyIntegrateAProfile) {
    // Beyond x = 3 the residual has no finite value. Where it integrates a profile, the trial from 0.6 is halved;
    // elsewhere it is the arithmetic error, as it always was.
    const auto newton_from = [](bool integrates) {
        return run_routine({}, [=] {
            real x = 0.6F;
            const Residuals<real> fun = [&](Given X, Vector F) {
                // This call is the only difference between the two runs. It marks the residual as
                // one that integrates a profile, which allows the trial at about 3.6 to be moved
                // nearer.
                if (integrates)
                    note_integration();
                F[0] = X[0] > 3 ? std::numeric_limits<real>::quiet_NaN() : X[0] * X[0] - 4;
            };
            newton({&x, 1}, fun, {.tolerance = 1e-6F});
            say(x);
            // Its word on the screen shows that the program got past the iteration. Where it is
            // lacking, the run ended inside newton.
            stop();
        });
    };
    expect_outcome(newton_from(true), {.shows = {"{2.000000}", "Stop"}});
    expect_outcome(newton_from(false), {.exit_code = 1, .lacks = {"Stop"}, .complaint = "floating-point error"});
}

TEST(Secant, TakesATrialThatCannotBeEvaluatedNearerTheLastGoodPoint) {
    const auto secant_from = [](real x, real reach, Increment increment = {.relative = 0.005}) {
        ReachedSquare square{reach};
        // Passed by reference, since a copy would keep the count of failures to itself and the
        // next line would see 0.
        EXPECT_TRUE(secant(x, std::ref(square), {.tolerance = 1e-6F, .increment = increment}).converged);
        EXPECT_EQ(square.failures, 1);
        return x;
    };
    EXPECT_NEAR(secant_from(0.6F, 3), 2, 1e-6);
    // From 2.99 the forward point is 3.005 with the relative increment and 3.01 with the absolute
    // one. Both lie beyond 3, so each costs the one failure that is allowed before the increment
    // is turned round.
    EXPECT_NEAR(secant_from(2.99F, 3), 2, 1e-6);
    EXPECT_NEAR(secant_from(2.99F, 3, {.absolute = 0.02}), 2, 1e-6);
    expect_outcome(run_routine({}, [&] { secant_from(3.5F, 3); }),
                   {.exit_code = 1, .complaint = "the profile cannot go on at x = 3.5"});
}

TEST(Secant, FindsARootWithEachKindOfIncrement) {
    const auto F = [](real x) { return cube(x) - 8; };
    for (const Increment increment : {Increment{.relative = 0.05}, Increment{.absolute = -0.005}}) {
        real x = 5;
        EXPECT_TRUE(secant(x, F, {.increment = increment}).converged);
        EXPECT_NEAR(x, 2, 1e-5);
    }
    real x = 500;
    int evaluations = 0;
    // One evaluation for each counted step is what is tested here. From 500 six of them cannot
    // bring x down to 2, and as a trial the search returns unsettled without a warning.
    const Iteration outcome = alternating_secant(x, [&](real value) { return ++evaluations, F(value); },
                                                 {.limit = 6, .role = Role::trial});
    EXPECT_EQ(evaluations, 6);
    EXPECT_EQ(outcome.count, 6);
    EXPECT_FALSE(outcome.settled);
}

TEST(Iterations, FailOnlyWhenTrulyUnsettled) {
    const auto search = [](real (*F)(real), const SecantOptions& options) {
        return run_routine({}, [=] {
            real x = 1.3F;
            const Iteration outcome = secant(x, F, options);
            say(outcome.settled ? "settled" : "astray");
            stop();
        });
    };
    const auto no_root = [](real x) { return x * x + 1; };
    const auto not_finite = [](real x) { return std::sqrt(-x); };
    // A result that has not settled is a warning and exit code 1, but the program goes on to its
    // end. The same search as a trial says nothing and leaves the verdict to its caller.
    expect_outcome(
        search(no_root, {.what = "the depth"}),
        {.exit_code = 1, .shows = {"astray", "Stop"}, .complaint = "warning: the depth has not settled"});
    expect_outcome(search(no_root, {.role = Role::trial}), {.shows = {"astray"}});
    // The tolerance is finer than single precision can resolve near 1.414, where neighbouring
    // numbers lie about 1.2E-7 apart. A search that has come as close as the arithmetic allows
    // must count as settled.
    expect_outcome(search([](real x) { return x * x - 2; }, {.tolerance = 1e-12F}), {.shows = {"settled"}});
    // The root of a negative number is not finite from the first evaluation on. By default that
    // ends the run, a trial hands it back as unsettled, and the role of a problem turns it into a
    // warning after which the program goes on.
    expect_outcome(search(not_finite, {}),
                   {.exit_code = 1, .lacks = {"Stop"}, .complaint = "floating-point error"});
    expect_outcome(search(not_finite, {.role = Role::trial}), {.shows = {"astray"}});
    expect_outcome(search(not_finite, {.what = "the depth", .role = Role::problem}),
                   {.exit_code = 1, .shows = {"astray", "Stop"}, .complaint = "warning: the depth has run off"});
    expect_outcome(
        search(no_root, {.what = "the depth", .role = Role::problem}),
        {.exit_code = 1, .shows = {"astray", "Stop"}, .complaint = "warning: the depth has not settled"});

    const auto breaks_down = [] {
        // The square of 1E30 is 1E60, beyond the largest number of single precision, so the first
        // residual is already infinite.
        std::array<real, 2> X{1e30F, 1};
        newton(X, circle_and_line, {});
    };
    expect_outcome(run_routine({}, breaks_down), {.exit_code = 1, .complaint = "floating-point error"});
}

TEST(Spline, HasNaturalEndsOrReproducesACubicFromItsEndSlopes) {
    const std::array<real, 3> x{0, 1, 3}, y{0, 1, 27};
    std::array<real, 3> y2{}, u{};
    spline_second_derivatives(3, x, y, y2, u, 0);
    expect_near(y2, {0, 12, 0}); // (x3 - x1)/3 · y2 = the change of the chords' slope, 13 - 1

    const auto with_slopes = [&] {
        // The last argument 1 makes the routine ask for the end slopes, here 0 and 27 from the
        // keyboard. With y = x³ the second derivatives are 6x, hence 0, 6 and 18.
        spline_second_derivatives(3, x, y, y2, u, 1);
        say(y2);
    };
    expect_outcome(run_routine({"TEST", "0 27"}, with_slopes),
                   {.shows = {"Give end derivatives", "{0.0000} {6} {18}"}});

    // The point -1 lies before the first one, where the cubic of the first interval is carried on.
    // The slope at 2.5 is 3·6.25 = 18.75.
    const Spline cubic({0, 1, 3}, {0, 1, 27}, EndSlopes{0, 27});
    expect_near(std::array{cubic(2), cubic(-1), cubic.slope(2.5F)}, {8, -1, 18.75});
}

TEST(Polynomials, GiveAllTheirRootsInOrder) {
    // Coefficients run from the constant term upwards, and the roots are listed by rising real
    // part. A conjugate pair appears as the same number twice, because only the size of the
    // imaginary part is compared.
    const struct {
        std::vector<complex> coefficients, roots;
        real tolerance;
    } cases[] = {
        {{-6, 11, -6, 1}, {1, 2, 3}, 1e-5F},
        {{-6e-9F, 1.1e-5F, -0.006F, 1}, {0.001F, 0.002F, 0.003F}, 1e-7F},
        {{0, -4, 0, 1}, {-2, 0, 2}, 1e-5F},
        {{-8, 0, 0, 1}, {{-1, std::sqrt(3.0F)}, {-1, std::sqrt(3.0F)}, 2}, 1e-5F},
        {{-30, 17, -3, -1, 1}, {-3, {1, 2}, {1, 2}, 2}, 1e-5F},
    };
    for (const auto& [coefficients, expected, tolerance] : cases) {
        const std::vector<complex> roots = polynomial_roots(coefficients);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(roots[i].real(), expected[i].real(), tolerance);
            // For a real root the tolerance is 0: its imaginary part must be exactly 0, not merely
            // small.
            EXPECT_NEAR(std::abs(roots[i].imag()), expected[i].imag(), expected[i].imag() == 0 ? 0 : tolerance);
        }
    }
    // Started from 5, the search for a single root arrives at the nearest one, 3.
    complex root = 5;
    find_polynomial_root(cases[0].coefficients, 3, root, 1e-6F, false);
    EXPECT_NEAR(root.real(), 3, 1e-5);
}

TEST(Polynomials, AreSolvedAlikeWhateverTheirCoefficientsAreMultipliedBy) {
    // The coefficients are formed in double precision from the roots, so the roots are the truth.
    const auto from_roots = [](const std::vector<std::complex<double>>& roots, double factor) {
        std::vector<std::complex<double>> c{factor}; // highest power first
        for (const auto root : roots) {
            c.push_back(0);
            // Multiplies the polynomial by (x - root) in place. Going down from the end keeps c[i
            // - 1] at its old value until it has been used. With the roots 1 and 2, {1, -1, 0}
            // becomes {1, -3, 2}.
            for (std::size_t i = c.size() - 1; i > 0; --i)
                c[i] -= root * c[i - 1];
        }
        std::vector<complex> coefficients;
        // Turned round, since the solver takes the constant term first. The imaginary parts can be
        // dropped because complex roots are given in conjugate pairs, which make the coefficients
        // real.
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            coefficients.emplace_back(static_cast<real>(it->real()), 0);
        return coefficients;
    };
    // Each set must be in order of rising real part, because the roots found are compared with it
    // place by place. None may be 0, since the error is taken relative to the root.
    const std::vector<std::complex<double>> root_sets[] = {
        {3},
        {1, 2, 3},
        {-1, 0.5, {2, -1}, {2, 1}},
        {-5e-4, -2e-4, 1e-4, 4e-4, 6e-4}, // x and x² have coefficients below 1E-8 even in the monic form
        {-3.2e6, 3.1e6},
        {-3e-20}, // g = p'/p, 3.3E19 at 0, has no finite square
    };
    for (const auto& roots : root_sets) {
        // The factors keep the coefficients within single precision: the smallest root, 3E-20,
        // times 1E-12 is 3E-32, and the product of the two large roots times 1E12 is about 1E25.
        for (const double factor : {1e-12, 1e-9, 1.0, 1e12}) {
            SCOPED_TRACE(testing::Message() << roots.size() << " roots, times " << factor);
            const auto solve = [&] {
                const std::vector<complex> found = polynomial_roots(from_roots(roots, factor));
                double worst = 0;
                for (std::size_t i = 0; i < found.size(); ++i) {
                    // The two roots of a pair may come in either order, so the signs of their
                    // imaginary parts are removed on both sides.
                    const std::complex<double> wide(found[i].real(), std::abs(found[i].imag()));
                    const std::complex<double> truth(roots[i].real(), std::abs(roots[i].imag()));
                    worst = std::max(worst, std::abs(wide - truth) / std::abs(truth));
                }
                say(std::to_string(found.size()) + " roots, off by " + std::to_string(worst));
            };
            // The number of roots is compared as well, because the error is taken over the roots
            // found: an empty list would show an error of 0.
            const std::string count = std::to_string(roots.size());
            expect_outcome(run_routine({}, solve), {.shows = {count + " roots, off by {0~2e-5}"}});
        }
    }
}

TEST(Cubic, GivesItsRootsInClosedForm) {
    // The cubic is x³ + ax² + bx + c. Its roots are not sorted but come in the order of the closed
    // form, such as 1, 3, 2, and are compared in that order.
    const struct {
        Cubic cubic;
        std::array<complex, 3> roots;
        real largest;
    } cases[] = {
        {{-6, 11, -6}, {1, 3, 2}, 3},
        {{-5, 11, -15}, {3, {1, -2}, {1, 2}}, 3},
        {{0, 1, 10}, {-2, {1, -2}, {1, 2}}, -2},
        {{-3, 0, 4}, {-1, 2, 2}, 2},
        {{-3, 3, -1}, {1, 1, 1}, 1},
        {{0.7F, 0, 0}, {-0.7F, 0, 0}, 0},
        {{-0.7F, 0, 0}, {0, 0.7F, 0}, 0.7F},
    };
    for (const auto& [cubic, roots, largest] : cases) {
        SCOPED_TRACE(cubic.a);
        for (std::size_t i = 0; i < roots.size(); ++i)
            EXPECT_LT(std::abs(cubic.roots()[i] - roots[i]), 1e-6F) << "root " << i;
        // A conjugate pair must not be taken for a real root: x³ + x + 10 has the pair 1 ± 2i, yet
        // its largest real root is -2. For 0.7, 0, 0 the double root 0 is the largest.
        EXPECT_NEAR(cubic.largest_real_root(), largest, 1e-6);
    }
}

TEST(Polynomials, ReportACycle) {
    // The polynomial 2x³ - 3x² + 3x - 1 has the plain root 1/2, but a Laguerre step from 0 leads
    // to 1 and one from 1 leads back to 0.
    const auto cycles = [] { polynomial_roots(std::vector<complex>{-1, 3, -3, 2}); };
    expect_outcome(run_routine({}, cycles), {.exit_code = 1, .shows = {"FAILED TO CONVERGE"}});
}

TEST(Polynomials, ReportARootThatRunsOff) {
    // The root 1E40 lies beyond the range of single precision.
    const std::vector<complex> far{-1E10F, 1E-30F};
    const auto solve = [&](Role role) {
        // An empty list is how a failed search comes back to a caller that is allowed to go on. As
        // a result the failure ends the run before this is printed, as a problem it is reported
        // first, and as a trial it stays silent.
        return [=] { say(polynomial_roots(far, role).empty() ? "none" : "found"); };
    };
    expect_outcome(run_routine({}, solve(Role::result)),
                   {.exit_code = 1, .lacks = {"none"}, .complaint = "floating-point error"});
    expect_outcome(run_routine({}, solve(Role::problem)),
                   {.exit_code = 1, .shows = {"FAILED TO CONVERGE", "none"}, .complaint = "has run off"});
    expect_outcome(run_routine({}, solve(Role::trial)), {.shows = {"none"}});
}

} // namespace
} // namespace thalweg::test
