-- The shared database: videos with their favourites, play history and
-- downloads, and the video columns with their subscriptions.
CREATE TABLE Videos (id INTEGER PRIMARY KEY, title TEXT, picUrl TEXT, playedTimes INTEGER, content TEXT, bigPicTitle TEXT, bigPicUrl TEXT, videoTimeStamp REAL, duration TEXT, m3u8Info TEXT, videoUrl TEXT, comment TEXT, createUser TEXT, addTime TEXT);
CREATE TABLE favorite (gameId INTEGER, videoId INTEGER, addTime TEXT, comment TEXT);
CREATE TABLE playHistory (gameId INTEGER, videoId INTEGER, playedTime REAL, addTime TEXT, comment TEXT);
CREATE TABLE Download (videoId INTEGER, columnId INTEGER, progress REAL, downloadState INTEGER, finishTime TEXT, addTime TEXT, m3u8Path TEXT, localPath TEXT, comment TEXT, videoDirectory TEXT, estimateFileSize REAL);
CREATE TABLE Columns (id INTEGER PRIMARY KEY, name TEXT, picUrl TEXT, namePinyin TEXT, typeId INTEGER, gamePlatform INTEGER, subscribers INTEGER, columnContent TEXT, columnInfoTimeStamp REAL, subColumnTimeStamp REAL, videoTimeStamp REAL, parentId INTEGER, count INTEGER, isSubs INTEGER);
CREATE TABLE subscribe (columnId INTEGER, subscribeState INTEGER, subscribeDate TEXT, recommendState INTEGER, recommendDate TEXT);
