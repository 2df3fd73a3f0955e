-- Statements version 8 takes, each followed by one it refuses: the error of the refused
-- statement is reported after the accepted one's end and is no part of it, in 8 (which
-- does not know the statement) as in 11.5 (which knows it, or refuses it too).
SELECT empno FROM employee;

TRUNCATE TABLE temp_table IMMEDIATE;
UPDATE employee SET salary = salary * 1.1 WHERE empno = '000010';
MERGE INTO employee e USING staff s ON e.empno = s.id WHEN MATCHED THEN UPDATE SET e.salary = s.salary;
DELETE FROM employee WHERE empno = '000020';
CREATE TABLESPACE ts1 IN DATABASE db1 USING STOGROUP sg1;
COMMIT;
