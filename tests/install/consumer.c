/* A C program built against the installed library: parses scripts through db2parse.h,
   from several threads at once, and prints what the results hold. */
#include <db2parse.h>

#include <pthread.h>
#include <stdio.h>
#include <string.h>

static const char script[] = "create table t (a int);\nselect * form t;\n\tvalues 1;\n";

static int check(int condition, const char* what)
{
    if (!condition)
        fprintf(stderr, "failed: %s\n", what);
    return condition ? 0 : 1;
}

/* The same parse, compared field by field with what it must be. */
static int parseAndCheck(void)
{
    db2parse_options options;
    db2parse_options_init(&options);
    options.dialect = "7.2";
    options.flags = DB2PARSE_WITH_TOKENS;
    db2parse_result* result = db2parse_parse(script, strlen(script), &options);
    int failures = check(result != NULL && result->failure == NULL, "a result");
    if (failures)
        return failures;
    failures += check(strcmp(result->dialect, "7.2") == 0, "dialect 7.2");
    failures += check(result->statement_count == 3, "three statements");
    failures += check(strcmp(result->statements[0].kind, "CREATE TABLE") == 0, "the first is CREATE TABLE");
    failures += check(result->statements[0].start_offset == 0 && result->statements[0].end_offset == 22,
                      "the first statement's offsets");
    failures += check(result->statements[1].error_count == 1, "the second has the error");
    failures += check(result->error_count == 1, "one error");
    failures += check(result->errors[0].line == 2 && result->errors[0].column == 10, "the error's line and column");
    failures += check(strncmp(script + result->errors[0].offset, "form", 4) == 0, "the error's offset");
    failures += check(result->statements[2].first_line == 3 && result->statements[2].start_offset == 42,
                      "the third statement after a tab");
    failures += check(result->token_count > 10 && result->tokens[0].length == 6 &&
                          strcmp(result->tokens[0].name, "\"create\"") == 0 && !result->tokens[0].hidden &&
                          result->tokens[1].hidden,
                      "tokens");
    failures += check(result->events_json == NULL, "no events unless asked");
    db2parse_free_result(result);
    return failures;
}

static void* worker(void* arg)
{
    int* failures = arg;
    for (int i = 0; i < 20; ++i)
        *failures += parseAndCheck();
    return NULL;
}

int main(void)
{
    pthread_t threads[4];
    int failures[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        pthread_create(&threads[i], NULL, worker, &failures[i]);
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        pthread_join(threads[i], NULL);
        total += failures[i];
    }

    /* A processor script with its own terminator, and the events as JSON. */
    db2parse_options options;
    db2parse_options_init(&options);
    options.terminator = "@";
    options.flags = DB2PARSE_WITH_EVENTS;
    const char clp[] = "values 1@\nECHO hello@\n";
    db2parse_result* result = db2parse_parse(clp, strlen(clp), &options);
    total += check(result && !result->failure && result->statement_count == 2 &&
                       strcmp(result->statements[1].kind, "command") == 0,
                   "a processor command");
    total += check(result && result->events_json && strstr(result->events_json, "{\"event\":\"token\"") != NULL,
                   "events as JSON");
    db2parse_free_result(result);

    options.dialect = "9";
    result = db2parse_parse(clp, strlen(clp), &options);
    total += check(result && result->failure && strstr(result->failure, "\"9\""), "an unknown dialect fails");
    db2parse_free_result(result);

    printf("%s %s:", db2parse_version(), db2parse_default_dialect());
    for (size_t i = 0; db2parse_dialect_name(i); ++i)
        printf(" %s", db2parse_dialect_name(i));
    printf("\n");
    return total == 0 ? 0 : 1;
}
