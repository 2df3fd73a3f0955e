-- A small DB2 script: embedded SQL host-variable sections and transaction control.
-- Run it with:  build/bin/db2parse examples/example.sql

BEGIN DECLARE SECTION;
END DECLARE SECTION;

/* Work is committed in batches,
   each closed by a line holding only the batch separator. */
COMMIT WORK;
ROLLBACK;
commit
;
