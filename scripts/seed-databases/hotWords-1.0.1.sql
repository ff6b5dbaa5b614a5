-- Search suggestions; a fresh copy is downloaded once a day.
CREATE TABLE words (wordId INTEGER PRIMARY KEY, wordPy TEXT, wordText TEXT);
INSERT INTO words (wordId, wordPy, wordText) VALUES
  (1, 'gonglue', '攻略'),
  (2, 'libao', '礼包'),
  (3, 'xinshougonglue', '新手攻略'),
  (4, 'kaifu', '开服'),
  (5, 'ceshi', '测试');
