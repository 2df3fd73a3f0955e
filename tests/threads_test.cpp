// Parses on several threads at once give what the same parses give one after the
// other: a parse keeps no state outside its own call (the token blocks a thread keeps,
// the answers of the look-ahead scans and the generated sets' copies included).

#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Scripts that reach the parts with state of their own: bodies, nested parentheses
// and queries, errors and recovery, invalid characters, batches.
const char* const scripts[] = {
    "SELECT a, (SELECT MAX(b) FROM u WHERE u.c IN (1, 2, (3))) FROM t WHERE ((a = 1) OR (b, c) IN (VALUES (1, 2)));",
    "CREATE TRIGGER t AFTER UPDATE ON x REFERENCING NEW AS n FOR EACH ROW MODE DB2SQL\n"
    "  BEGIN ATOMIC INSERT INTO y VALUES (n.a); UPDATE z SET a = 1 WHERE b = n.b; END;\ncommit;",
    "commit work work; rollback; ~ select from; values 1;",
    "CREATE TABLE t (a INT NOT NULL GENERATED ALWAYS AS IDENTITY (START WITH 1), b CHAR(10) FOR BIT DATA, "
    "PRIMARY KEY (a));\ngo\nDROP TABLE t;\ngo\n",
    "WITH r (n) AS (VALUES 1 UNION ALL SELECT n + 1 FROM r WHERE n < 5) SELECT CASE WHEN n > 2 THEN 'x' ELSE "
    "'y' END FROM r ORDER BY 1 FETCH FIRST 2 ROWS ONLY;",
    "CREATE PROCEDURE p (IN a INT) LANGUAGE SQL BEGIN DECLARE v INT DEFAULT 0; WHILE v < a DO SET v = v + 1; "
    "END WHILE; END;\n/* unclosed",
};

TEST(Threads, EightThreadsGiveTheSequentialEvents)
{
    const std::vector<const db2::Dialect*>& dialects = allDialects();
    const std::size_t kinds = dialects.size() * (sizeof scripts / sizeof *scripts);
    auto parse = [&](std::size_t k) {
        const db2::Dialect& dialect = *dialects[k % dialects.size()];
        return joinEvents(parseEvents(dialect, scripts[k / dialects.size()], "go", true));
    };
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < kinds; ++k)
        expected.push_back(parse(k));

    constexpr int kThreads = 8;
    constexpr int kParses = 1000;
    std::atomic<int> differences{0};
    std::vector<std::string> firstDifference(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kParses; ++i) {
                // Each thread goes through the scripts in an order of its own.
                const std::size_t k = (static_cast<std::size_t>(i) * (2 * t + 1) + t) % kinds;
                const std::string events = parse(k);
                if (events != expected[k] && differences++ == 0)
                    firstDifference[t] = "script " + std::to_string(k) + ":\n" + events;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(differences.load(), 0);
    for (const std::string& difference : firstDifference)
        EXPECT_EQ(difference, "");
}

}  // namespace
